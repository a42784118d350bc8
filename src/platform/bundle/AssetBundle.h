#pragma once
// A bundle file of our own: named assets, an optional main asset, and (in the manifest
// bundle) the dependencies of every bundle.
//
// Layout (integers little-endian):
//   "GYBN"  u32 version (1)  u32 entryCount  str mainName
//   entryCount x { str name  str kind  u32 size  size bytes }
// where str is u32 length + UTF-8 bytes. Kinds: "text" (a TextAsset of the bytes),
// "resource" (the bytes name a resource path, loaded through Resources), "manifest"
// (dependency lists, see AssetBundleManifest), "png" (a Texture) and any kind registered
// with registerKind.
// Every length is checked against what is left, so a truncated or hostile file is refused
// with a logged line, never read past its end.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/resources/Asset.h"

namespace platform {

class AssetBundle {
public:
    using Decoder = std::function<std::shared_ptr<Asset>(const std::string& bytes)>;

    struct Entry {
        std::string kind;
        std::string bytes;
        std::shared_ptr<Asset> loaded;  // decoded on first request
    };

    // Null, with a logged error naming `source`, when the data is not a valid bundle.
    static std::unique_ptr<AssetBundle> loadFromMemory(std::string_view bytes, const std::string& source = "memory");
    static std::unique_ptr<AssetBundle> loadFromFile(const std::string& path);

    // Formats beyond the built-in kinds (pictures, sounds) register a decoder by kind name.
    static void registerKind(const std::string& kind, Decoder decoder);

    // The asset of that name, decoded on first use; null (logged) when missing or undecodable.
    std::shared_ptr<Asset> loadAsset(const std::string& name);
    template <class T>
    std::shared_ptr<T> loadAsset(const std::string& name) {
        return std::dynamic_pointer_cast<T>(loadAsset(name));
    }
    std::shared_ptr<Asset> mainAsset();
    const std::string& mainAssetName() const { return m_main; }
    bool contains(const std::string& name) const { return m_entries.count(name) != 0; }
    std::vector<std::string> allAssetNames() const;
    const std::string& source() const { return m_source; }

    // Drops the bundle's data. Assets already handed out stay valid for their holders; with
    // allObjects the bundle also forgets the objects it decoded.
    void unload(bool allObjects);
    bool unloaded() const { return m_unloaded; }

private:
    AssetBundle() = default;
    std::string m_source;
    std::string m_main;
    std::map<std::string, Entry> m_entries;
    bool m_unloaded = false;
};

// Builds bundle bytes (the tool and tests use it; the reader above is its inverse).
class BundleWriter {
public:
    void add(const std::string& name, const std::string& kind, std::string bytes);
    void setMain(const std::string& name) { m_main = name; }
    std::string serialize() const;
    bool writeFile(const std::string& path) const;

private:
    struct Item {
        std::string name;
        std::string kind;
        std::string bytes;
    };
    std::vector<Item> m_items;
    std::string m_main;
};

constexpr std::string_view kBundleMagic = "GYBN";
constexpr std::uint32_t kBundleVersion = 1;

}  // namespace platform
