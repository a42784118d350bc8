/*
 * Sends a listed path to a bundle request, and answers any other path from the built-in resources
 * before the call returns.
 */
#include "assets/LoadManager.h"

#include "assets/AssetLoadManager.h"
#include "frame/ResourcesLoad.h"

namespace gyro {

void LoadManager::LoadPrefab(const std::string& path, LoadOverCall callback, std::any data) {
    if (Engine::AssetLoadManager::Instance().HasDicAssetData(path)) {
        gyro::LoadPrefab request(path, std::move(callback), std::move(data));
        return;
    }
    auto asset = ResourcesLoad::Load(path);
    if (callback) callback(asset, data);
}

}  // namespace gyro
