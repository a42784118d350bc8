#pragma once
// The dependency lists of every bundle of a build, stored as one "manifest" asset:
//   u32 bundleCount, then per bundle: str name, u32 depCount, depCount x str
// (str = u32 length + bytes). Dependencies are direct ones; getAllDependencies walks them.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace platform {

class AssetBundleManifest final : public Asset {
public:
    AssetBundleManifest() = default;
    explicit AssetBundleManifest(std::map<std::string, std::vector<std::string>> direct) : m_direct(std::move(direct)) {}

    // Null, with a logged error, when the bytes are malformed.
    static std::shared_ptr<AssetBundleManifest> parse(std::string_view bytes);
    std::string serialize() const;

    std::vector<std::string> getAllAssetBundles() const;
    std::vector<std::string> getDirectDependencies(const std::string& bundle) const;
    // Every bundle `bundle` needs, each once, a bundle always after the ones it needs
    // itself; cycles are cut (and logged) rather than followed.
    std::vector<std::string> getAllDependencies(const std::string& bundle) const;

private:
    std::map<std::string, std::vector<std::string>> m_direct;
};

}  // namespace platform
