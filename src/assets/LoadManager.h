#pragma once
// Loaders that put the application's built-in resources in front of the bundles: a path the
// asset list knows loads from its bundle, any other path from the built-in resources, at once.

#include <string>

#include "assets/LoadRequests.h"

namespace gyro {

class LoadManager {
public:
    static constexpr const char* PATH_PREFAB_POOL = "Prefab/Pool/";
    static constexpr const char* PATH_PREFAB_FISH = "Prefab/Pool/Fish/";
    static void LoadPrefab(const std::string& path, LoadOverCall callback, std::any data = {});
};

}  // namespace gyro
