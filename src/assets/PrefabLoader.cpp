/*
 * Routes prefabs to bundle requests and textures to the built-in resources, with texture callbacks
 * run before the call returns.
 */
#include "assets/PrefabLoader.h"

#include "assets/AssetLoadManager.h"
#include "frame/ResourcesLoad.h"
#include "platform/log/Log.h"

namespace Engine {

void PrefabLoader::LoadPrefab(const std::string& path, LoadOverCall callback, std::any data) {
    // The request may go out of scope here, as the load holds its own copies of the callback and
    // data.
    if (AssetLoadManager::Instance().HasDicAssetData(path))
        Engine::LoadPrefab request(path, std::move(callback), std::move(data));
}

void PrefabLoader::LoadTexture(const std::string& path, const LoadOverCall& callback, const std::any& data) {
    auto asset = gyro::ResourcesLoad::Load(path);
    // After logging, the callback still runs with a null asset, so callers must check it.
    if (!asset) platform::log::error("未找到此ID" + path);
    if (callback) callback(asset, data);
}

void PrefabLoader::LoadTextureAsync(const std::string& path, const LoadOverCall& callback, const std::any& data) {
    // Built-in resources load synchronously here, so the asset is there at once.
    auto asset = gyro::ResourcesLoad::Load(path);
    // Unlike LoadTexture, this adds no log entry of its own for a missing asset.
    if (callback) callback(asset, data);
}

}  // namespace Engine
