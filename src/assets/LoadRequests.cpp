/*
 * Starts bundle loads on behalf of short-lived request objects. The three constructors keep the
 * callback and data as members and pass copies to one shared helper, which joins them to the
 * object's name and waits for AssetLoadManager.
 */
#include "assets/LoadRequests.h"

#include "assets/AssetLoadManager.h"

namespace {

void requestObject(const std::string& path, gyro::LoadOverCall onLoadOver, std::any data) {
    Engine::AssetLoadManager& m = Engine::AssetLoadManager::Instance();
    // The name is worked out before the load starts and captured by value, as the callback may run
    // after `path` is gone.
    const std::string objectName = m.ObjectNameOf(path);
    m.LoadAssetObject(path, [objectName, onLoadOver = std::move(onLoadOver), data = std::move(data)](Engine::AssetLoadData& d) {
        // An empty callback is allowed; the load still runs.
        if (onLoadOver) onLoadOver(d.GetObject(objectName), data);
    });
}

}  // namespace

namespace gyro {

LoadPrefab::LoadPrefab(const std::string& path, LoadOverCall onLoadOver, std::any callBackData)
    : m_onLoadOver(std::move(onLoadOver)), m_callBackData(std::move(callBackData)) {
    requestObject(path, m_onLoadOver, m_callBackData);
}

}  // namespace gyro

namespace Engine {

LoadPrefab::LoadPrefab(const std::string& path, LoadOverCall onLoadOver, std::any callBackData)
    : m_onLoadOver(std::move(onLoadOver)), m_callBackData(std::move(callBackData)) {
    requestObject(path, m_onLoadOver, m_callBackData);
}

LoadAudioClip::LoadAudioClip(const std::string& path, LoadOverCall onLoadOver, std::any callBackData)
    : m_onLoadOver(std::move(onLoadOver)), m_callBackData(std::move(callBackData)), m_resPath(path) {
    requestObject(path, m_onLoadOver, m_callBackData);
}

}  // namespace Engine
