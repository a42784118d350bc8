#pragma once
// Loads the application's bundles as its asset list describes them: straight from a file,
// from (decoded) file bytes, or through a cached download; keeps each and calls back. Load
// steps that wait run on the MonoManager host. A bundle that fails to load still ends in
// CanUse, without a bundle, and every caller waiting for it gets its callback.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "assets/AssetData.h"
#include "frame/Singleton.h"
#include "platform/core/Routine.h"

namespace Engine {

class AssetManager : public Util::Singleton<AssetManager> {
public:
    using AssetCallback = std::function<void(AssetData& data)>;
    using DoneCallback = std::function<void()>;

    void InitAssetBundlePath() { InitAssetBundlePath(""); }
    void InitAssetBundlePath(const std::string& serverBase);
    const std::string& LocalAssetBundlePath() const { return m_localAssetBundlePath; }

    void LoadAssetData(DoneCallback done, const std::string& fileName);
    // Parses an asset list into m_dicAssetData; false (logged) when the text is not JSON.
    bool ParseAssetList(const std::string& text);

    void GetAssetData(AssetType type, const std::string& name, AssetCallback callback);
    void GetAssetData(const std::string& saveKey, AssetCallback callback);
    bool HasDicAssetData(const std::string& name, AssetType type) const { return HasDicAssetData(GetAssetDataKey(type, name)); }
    bool HasDicAssetData(const std::string& saveKey) const { return m_dicAssetData.count(saveKey) != 0; }
    bool CheckAssetDataCanUse(AssetType type, const std::string& name) const;
    AssetData* GetAssetDataCanUse(AssetType type, const std::string& name);
    static std::string GetAssetDataKey(AssetType type, const std::string& name) { return getTypePath(type) + name; }
    float GetDownloadProgress(const AssetData& data) const;
    void ReleaseAssetMemory(AssetType type, const std::string& name, bool unloadAllLoadedObjects);
    std::string GetCsvData(const std::string& name);
    std::string GetConfigData(const std::string& fileName) const;
    void LoadConfigData(std::function<void(const std::string&)> callback) const;
    void Run();

    std::string GetAssetPath(const AssetData& data) const;
    std::string LocalAssetFromFilePath(const std::string& path) const {
        return m_localAssetFromFilePath + path + BundleExtensionName();
    }
    static std::string BundleExtensionName() { return ".u3d"; }

    std::map<std::string, AssetData> m_dicAssetData;
    std::map<std::string, std::vector<AssetCallback>> m_dicCacheLoadingCallBackFunc;
    std::vector<std::string> m_lstCallBackDeleteKey;
    bool m_bDataInit = false;
    DoneCallback m_csvLoadOverCall;
    std::string m_assetBundlePath;
    std::string m_localAssetBundlePath;
    std::string m_localAssetFromFilePath;

private:
    friend struct AssetManagerRoutines;
    void loadFromFile(AssetData& data, AssetCallback& callback);
    bool waitIfLoading(AssetData& data, AssetCallback& callback);
    void finish(const std::string& key, std::shared_ptr<platform::AssetBundle> bundle, const AssetCallback& callback);
};

}  // namespace Engine
