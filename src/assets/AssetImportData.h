#pragma once

#include <string>
#include <vector>

#include "assets/AssetBaseData.h"

namespace Engine {

// The whole of "AssetsTotal.txt".
struct AssetImportData {
    bool m_bEncrypt = false;
    bool m_bCompress = false;
    std::vector<AssetBaseData> m_assetBaseData;
    std::string m_assetsVersion;
};

}  // namespace Engine
