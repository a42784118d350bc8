#pragma once
// Load by path: "/"-separated, no extension ("Prefab/Game/Tunnel_3", "Audio/bgm").
// The registry is filled by the game's content; a path not registered is looked up as a file
// below the resource root (.txt, .json, .csv, .bytes give a TextAsset). A missing path, or a
// resource of another type than asked, gives null.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/resources/Asset.h"
#include "platform/resources/Prefab.h"

namespace platform {

class Resources {
public:
    using Factory = std::function<std::shared_ptr<Asset>()>;
    using PrefabBuilder = std::function<void(GameObject& root)>;

    // Registers an asset built on first load; a later registration of the path replaces it.
    static void registerAsset(const std::string& path, Factory factory);
    // Registers a template: the builder fills a root object (already named after the last
    // path element) in the template world.
    static void registerPrefab(const std::string& path, PrefabBuilder builder);

    static std::shared_ptr<Asset> load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> load(const std::string& path) {
        return std::dynamic_pointer_cast<T>(load(path));
    }
    static bool isRegistered(const std::string& path);
    // Drops the built asset of a registered path (its factory stays), so the next load builds
    // it again: how a benchmark measures a first load.
    static void forget(const std::string& path);
    // Whether a registered path's asset has been built and is held.
    static bool isBuilt(const std::string& path);
    static std::vector<std::string> registeredPaths();

    static void setRoot(std::string directory);
    static const std::string& root();

    // Drops every registration and cached asset (tests).
    static void clear();
};

}  // namespace platform

namespace platform {

// Content files register their resources while the program starts:
//   static const platform::ContentRegistrar reg{[] { Resources::registerPrefab(...); }};
struct ContentRegistrar {
    explicit ContentRegistrar(void (*fn)()) { fn(); }
};

}  // namespace platform
