/*
 * Sets the bundle paths before asking for the asset list, then records the outcome in two flags
 * that the callback sets to opposite values.
 */
#include "assets/LoadResManager.h"

#include "assets/AssetLoadManager.h"

namespace Engine {

void LoadResManager::LoadRes() {
    AssetLoadManager& m = AssetLoadManager::Instance();
    m.InitAssetBundlePath();
    m.LoadAssetData(
        [](bool loaded) {
            LoadResManager& self = LoadResManager::Instance();
            self.m_bComplete = loaded;
            self.m_bFailed = !loaded;
        },
        "AssetsTotal.txt");
    // Says that loading was started, not that it has finished.
    m_bLoadRes = true;
}

}  // namespace Engine
