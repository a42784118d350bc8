#pragma once

#include <string>

namespace Engine {

// One asset of "AssetsTotal.txt": its project name and the bundle that holds it.
struct AssetBaseData {
    std::string m_strAssetName;  // "Assets/AssetBundle/..." without extension
    std::string m_strAssetPath;  // bundle below the platform folder
    std::string m_strCode;
    std::string m_assetExtension;  // appended to the name to find the object in its bundle
};

}  // namespace Engine
