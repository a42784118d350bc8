/*
 * Gets an audio clip by path: a listed asset goes through a bundle request, another comes from
 * ResourcesLoad and reaches the callback before LoadAudioClip returns.
 */
#include "assets/AudioClipLoader.h"

#include "assets/AssetLoadManager.h"
#include "frame/ResourcesLoad.h"

namespace Engine {

void AudioClipLoader::LoadAudioClip(const std::string& path, LoadOverCall callback, std::any data) {
    if (AssetLoadManager::Instance().HasDicAssetData(path)) {
        Engine::LoadAudioClip request(path, std::move(callback), std::move(data));
        return;
    }
    auto asset = gyro::ResourcesLoad::Load(path);
    if (callback) callback(asset, data);
}

}  // namespace Engine
