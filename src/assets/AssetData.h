#pragma once
// One bundle of the asset list, its flags and its load state.

#include <memory>
#include <string>

#include "assets/AssetType.h"
#include "platform/bundle/AssetBundle.h"

namespace Engine {

struct AssetData {
    std::string m_strCode;
    AssetType m_assetType = AssetType::Default;
    std::string m_strAssetPath;
    bool m_bUpdateFromHTTP = false;
    bool m_bCompress = false;
    bool m_bEncrypt = false;
    std::shared_ptr<platform::AssetBundle> m_assetBundleLoad;
    std::shared_ptr<platform::Asset> m_mainAsset;  // Prefab, Texture and Audio bundles only
    AssetStatus m_loadedStatus = AssetStatus::NotReady;

    std::string GetSaveKey() const { return getTypePath(m_assetType) + m_strAssetPath; }
    bool IsSameVersion(const AssetData& other) const { return m_strCode == other.m_strCode; }
    bool KeepsMainAsset() const {
        return m_assetType == AssetType::Prefab || m_assetType == AssetType::Texture || m_assetType == AssetType::Audio;
    }
};

}  // namespace Engine
