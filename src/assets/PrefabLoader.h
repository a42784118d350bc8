#pragma once
// Bundle-only prefabs and built-in textures.

#include <string>

#include "assets/LoadRequests.h"

namespace Engine {

class PrefabLoader {
public:
    // Listed paths only; any other path does nothing and never calls back.
    static void LoadPrefab(const std::string& path, LoadOverCall callback, std::any data = {});
    // Built-in resources, at once; a missing one is logged and answered with none.
    static void LoadTexture(const std::string& path, const LoadOverCall& callback, const std::any& data = {});
    static void LoadTextureAsync(const std::string& path, const LoadOverCall& callback, const std::any& data = {});
};

}  // namespace Engine
