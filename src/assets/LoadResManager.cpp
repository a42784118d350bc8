#include "assets/LoadResManager.h"

#include "assets/AssetLoadManager.h"

namespace Engine {

void LoadResManager::LoadRes() {
    AssetLoadManager& m = AssetLoadManager::Instance();
    m.InitAssetBundlePath();
    m.LoadAssetData([] { LoadResManager::Instance().m_bComplete = true; }, "AssetsTotal.txt");
    m_bLoadRes = true;
}

}  // namespace Engine
