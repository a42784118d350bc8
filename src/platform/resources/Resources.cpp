/*
 * Hands out shared assets by path, building or reading each on first request and keeping it for
 * later ones. A registered path is built by its factory and wins over a file of the same name; any
 * other path is looked up under the root directory. Both kinds are kept in one process-wide
 * registry, but only registered ones can be forgotten singly.
 */
#include "platform/resources/Resources.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "platform/core/FileIo.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The factory outlives the build, so an asset that was forgotten can be built again.
struct Entry {
    Resources::Factory factory;
    std::shared_ptr<Asset> cached;
};

struct Registry {
    std::map<std::string, Entry> entries;
    std::map<std::string, std::shared_ptr<Asset>> files;
    std::string root;
};

// Never destroyed: cached templates must not be torn down during exit, after the worlds.
Registry& registry() {
    static Registry* r = new Registry;
    return *r;
}

// Only a whole ".." component is refused: "a/../b" fails, "a..b" passes.
bool safeRelative(const std::string& path) {
    if (path.empty() || path.front() == '/') return false;
    for (const auto& part : std::filesystem::path(path))
        if (part == "..") return false;
    return true;
}

// Paths carry no extension; the first one that matches wins, so "x.txt" hides "x.json". An empty
// root turns file loading off, even for files already cached. Misses are not remembered, so a file
// added later is found.
std::shared_ptr<Asset> loadFile(const std::string& path) {
    Registry& r = registry();
    if (r.root.empty() || !safeRelative(path)) return nullptr;
    if (auto it = r.files.find(path); it != r.files.end()) return it->second;
    for (const char* ext : {".txt", ".json", ".csv", ".bytes"}) {
        const std::filesystem::path file = std::filesystem::path(r.root) / (path + ext);
        std::error_code ec;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        FileIo::Read read = FileIo::readWhole(file.string());
        if (!read.bytes) {
            // An unreadable match ends the search instead of falling through to the next
            // extension.
            log::errorf("Resource file {} cannot be read ({}); not loaded", file.string(), read.error);
            return nullptr;
        }
        auto asset = std::make_shared<TextAsset>(std::move(*read.bytes));
        asset->setAssetPath(path);
        r.files[path] = asset;
        return asset;
    }
    return nullptr;
}

}  // namespace

Prefab::~Prefab() {
    // The template tree lives in the template world; free it with the asset.
    World::templates().destroyImmediate(m_root);
}

// Registering a path again replaces its factory and drops the cached asset, so the next load
// builds anew.
void Resources::registerAsset(const std::string& path, Factory factory) {
    registry().entries[path] = Entry{std::move(factory), nullptr};
}

// The builder runs at the first load, not here, on a root object named after the last path part:
// "ui/Shop" gives "Shop". The Prefab then owns that tree.
void Resources::registerPrefab(const std::string& path, PrefabBuilder builder) {
    registerAsset(path, [path, builder = std::move(builder)]() -> std::shared_ptr<Asset> {
        const auto slash = path.rfind('/');
        GameObject* root = World::templates().createObject(slash == std::string::npos ? path : path.substr(slash + 1));
        builder(*root);
        return std::make_shared<Prefab>(*root);
    });
}

std::shared_ptr<Asset> Resources::load(const std::string& path) {
    Registry& r = registry();
    auto it = r.entries.find(path);
    if (it == r.entries.end()) return loadFile(path);
    // Map nodes stay put on insertion, so this reference survives a factory that loads or
    // registers other paths. A factory must not load its own path: nothing is cached yet, so it
    // would recurse.
    Entry& e = it->second;
    if (!e.cached) {
        // A factory that throws or returns null leaves the cache empty, and the next load tries
        // again.
        try {
            e.cached = e.factory();
        } catch (const std::exception& ex) {
            log::errorf("Building resource '{}' failed: {}", path, ex.what());
            return nullptr;
        }
        if (e.cached) e.cached->setAssetPath(path);
    }
    return e.cached;
}

bool Resources::isRegistered(const std::string& path) { return registry().entries.count(path) != 0; }

bool Resources::isBuilt(const std::string& path) {
    const auto& entries = registry().entries;
    auto it = entries.find(path);
    return it != entries.end() && it->second.cached != nullptr;
}

// Drops only the registry's reference; holders keep the old asset alive, while the next load
// builds a separate one.
void Resources::forget(const std::string& path) {
    auto& entries = registry().entries;
    if (auto it = entries.find(path); it != entries.end()) it->second.cached.reset();
}

std::vector<std::string> Resources::registeredPaths() {
    std::vector<std::string> out;
    for (const auto& [path, _] : registry().entries) out.push_back(path);
    return out;
}

void Resources::setRoot(std::string directory) { registry().root = std::move(directory); }
const std::string& Resources::root() { return registry().root; }

// Removes the factories along with the cached assets, so paths must be registered again; the root
// directory stays set.
void Resources::clear() {
    Registry& r = registry();
    r.entries.clear();
    r.files.clear();
}

}  // namespace platform
