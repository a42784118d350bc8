#pragma once
// Request objects of the loaders: each starts AssetLoadManager::LoadAssetObject when made
// and, when the load completes, calls its callback with the object and the caller's data.
// The callback and data are copied into the load, so a request may be dropped at once.

#include <any>
#include <functional>
#include <memory>
#include <string>

#include "platform/resources/Asset.h"

namespace gyro {

using LoadOverCall = std::function<void(std::shared_ptr<platform::Asset> object, const std::any& data)>;

class LoadPrefab {
public:
    LoadPrefab(const std::string& path, LoadOverCall onLoadOver, std::any callBackData);
    LoadOverCall m_onLoadOver;
    std::any m_callBackData;
};

}  // namespace gyro

namespace Engine {

using LoadOverCall = gyro::LoadOverCall;

class LoadPrefab {
public:
    LoadPrefab(const std::string& path, LoadOverCall onLoadOver, std::any callBackData);
    LoadOverCall m_onLoadOver;
    std::any m_callBackData;
};

class LoadAudioClip {
public:
    LoadAudioClip(const std::string& path, LoadOverCall onLoadOver, std::any callBackData);
    LoadOverCall m_onLoadOver;
    std::any m_callBackData;
    std::string m_resPath;
};

}  // namespace Engine
