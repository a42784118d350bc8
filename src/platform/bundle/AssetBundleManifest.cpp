/*
 * Converts the dependency lists between bytes and a sorted map, and answers queries on that map.
 * parse and serialize share one field order and must change together. The queries only read the
 * map; the full dependency list is worked out anew by a depth-first walk on each call.
 */
#include "platform/bundle/AssetBundleManifest.h"

#include <functional>
#include <set>

#include "platform/bundle/ByteReader.h"
#include "platform/log/Log.h"

namespace platform {

std::shared_ptr<AssetBundleManifest> AssetBundleManifest::parse(std::string_view bytes) {
    bundle_detail::ByteReader in(bytes);
    std::uint32_t count = 0;
    if (!in.u32(count)) {
        log::error("Bundle manifest is empty or truncated; no dependencies known");
        return nullptr;
    }
    // Filled locally and moved into the manifest at the end, so a failure midway hands out no
    // partial lists.
    std::map<std::string, std::vector<std::string>> direct;
    for (std::uint32_t i = 0; i < count; ++i) {
        std::string name;
        std::uint32_t deps = 0;
        // Each dependency takes at least 4 bytes, so a count beyond that is garbage.
        if (!in.str(name) || !in.u32(deps) || deps > in.remaining() / 4) {
            log::errorf("Bundle manifest is truncated at bundle {} of {}; no dependencies known", i, count);
            return nullptr;
        }
        // Creates the key even when deps is 0, so a bundle without dependencies is still listed. A
        // repeated name adds to its earlier list.
        auto& list = direct[name];
        for (std::uint32_t d = 0; d < deps; ++d) {
            std::string dep;
            if (!in.str(dep)) {
                log::errorf("Bundle manifest is truncated in the dependencies of {}", name);
                return nullptr;
            }
            list.push_back(std::move(dep));
        }
    }
    return std::make_shared<AssetBundleManifest>(std::move(direct));
}

std::string AssetBundleManifest::serialize() const {
    std::string out;
    bundle_detail::putU32(out, static_cast<std::uint32_t>(m_direct.size()));
    for (const auto& [name, deps] : m_direct) {
        bundle_detail::putStr(out, name);
        bundle_detail::putU32(out, static_cast<std::uint32_t>(deps.size()));
        for (const auto& d : deps) bundle_detail::putStr(out, d);
    }
    return out;
}

std::vector<std::string> AssetBundleManifest::getAllAssetBundles() const {
    std::vector<std::string> out;
    for (const auto& [name, _] : m_direct) out.push_back(name);
    return out;
}

// An unknown bundle and one without dependencies both give an empty list.
std::vector<std::string> AssetBundleManifest::getDirectDependencies(const std::string& bundle) const {
    auto it = m_direct.find(bundle);
    return it == m_direct.end() ? std::vector<std::string>{} : it->second;
}

// Each dependency is appended after its own walk returns. If A needs B and C, and B needs C, the
// walk for A gives C, B; the second meeting with C is skipped.
std::vector<std::string> AssetBundleManifest::getAllDependencies(const std::string& bundle) const {
    std::vector<std::string> order;
    std::set<std::string> done;
    // Starting with the bundle itself cuts loops that lead back to it and keeps it out of its own
    // result.
    std::set<std::string> onPath{bundle};
    // Depth is bounded so a hostile manifest with a very long chain cannot exhaust the stack.
    constexpr int kMaxDepth = 256;
    std::function<void(const std::string&, int)> visit = [&](const std::string& name, int depth) {
        auto it = m_direct.find(name);
        if (it == m_direct.end()) return;
        // A bundle visited at depth 257 is still listed by its caller, but its own dependencies
        // are not followed.
        if (depth > kMaxDepth) {
            log::warnf("Bundle manifest: dependencies of {} nest deeper than {}; the rest is cut", bundle, kMaxDepth);
            return;
        }
        for (const std::string& dep : it->second) {
            // Finished bundles are skipped silently, since sharing a dependency is normal; only
            // one still on the current path means a loop.
            if (done.count(dep)) continue;
            if (onPath.count(dep)) {
                log::warnf("Bundle manifest: {} and {} depend on each other; the loop is cut", name, dep);
                continue;
            }
            onPath.insert(dep);
            visit(dep, depth + 1);
            onPath.erase(dep);
            done.insert(dep);
            order.push_back(dep);
        }
    };
    visit(bundle, 0);
    return order;
}

}  // namespace platform
