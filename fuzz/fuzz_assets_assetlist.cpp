// Both asset list forms from outside text: the typed-member list of the asset manager and
// "AssetsTotal.txt" of the manifest-driven loader.
#include <cstddef>
#include <cstdint>
#include <string>

#include "assets/AssetLoadManager.h"
#include "assets/AssetManager.h"
#include "platform/log/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::log::setConsole(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto& a = Engine::AssetManager::Instance();
    a.m_dicAssetData.clear();
    a.ParseAssetList(text);
    for (const auto& [key, d] : a.m_dicAssetData) (void)a.GetAssetPath(d);
    auto& b = Engine::AssetLoadManager::Instance();
    b.m_dicAssetBaseData.clear();
    b.ParseAssetList(text);
    for (const auto& [key, d] : b.m_dicAssetBaseData) (void)Engine::AssetLoadManager::GetAssetPath(d.m_strAssetPath);
    return 0;
}
