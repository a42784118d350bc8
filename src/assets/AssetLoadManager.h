#pragma once
// The manifest-driven loader: "AssetsTotal.txt" maps each asset's project name to its bundle;
// the manifest bundle lists every bundle's dependencies, which load first (each once, also
// when requests overlap). Objects are taken out and their bundle released; whole bundles
// (the CSV bundle) stay loaded. Waiting steps run on the MonoManager host.
//
// A bundle whose file is missing, whose fetch failed or that does not read goes back to
// NotReady (a later request tries again); requests waiting for it are answered with no object.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "assets/AssetBaseData.h"
#include "assets/AssetImportData.h"
#include "assets/AssetLoadData.h"
#include "frame/Singleton.h"
#include "platform/bundle/AssetBundleManifest.h"

namespace Engine {

class AssetLoadManager : public Util::Singleton<AssetLoadManager> {
public:
    using LoadCallback = std::function<void(AssetLoadData& data)>;
    // loaded: the list was read and the CSV bundle is kept. False when the list is missing or
    // unreadable or the CSV bundle did not load (each logged).
    using DoneCallback = std::function<void(bool loaded)>;

    void InitAssetBundlePath() { InitAssetBundlePath(""); }
    void InitAssetBundlePath(const std::string& serverBase);
    static std::string BundleExtensionName() { return ".u3d"; }
    std::shared_ptr<platform::AssetBundleManifest> AssetBundleManifest();

    void LoadAssetData(DoneCallback done, const std::string& fileName);
    bool ParseAssetList(const std::string& text);
    void LoadAssetbundle(const std::string& assetPath, LoadCallback callback);
    // name without "Assets/AssetBundle/" and without extension.
    void LoadAssetObject(const std::string& assetName, LoadCallback callback);
    bool HasDicAssetData(const std::string& assetName) const { return m_dicAssetBaseData.count(m_basePath + assetName) != 0; }
    // The object name a listed asset has inside its bundle; empty when not listed.
    std::string ObjectNameOf(const std::string& assetName) const;
    std::string GetCsvData(const std::string& name);
    std::string GetFileData(const std::string& name) { return GetCsvData(name); }
    void Run();

    static std::string GetAssetPath(const std::string& path);

    std::map<std::string, AssetBaseData> m_dicAssetBaseData;
    AssetImportData m_assetImportData;
    std::map<std::string, AssetLoadData> m_dicLoadAssetData;
    std::map<std::string, std::vector<LoadCallback>> m_dicCacheLoadingCallBackFunc;
    std::vector<std::string> m_lstCallBackDeleteKey;
    bool m_bDataInit = false;
    DoneCallback m_csvLoadOverCall;
    const std::string m_basePath = "Assets/AssetBundle/";
    std::string m_assetBundlePath;
    std::string m_localAssetBundlePath;
    std::string m_localAssetFromFilePath;
    std::string m_manifestBundleName;
    // Bundles are fetched by URL rather than read from their files (mobile platforms).
    bool m_bUseUrlForm = false;
    std::shared_ptr<platform::AssetBundleManifest> m_assetBundleManifest;

protected:
    void Init() override;

private:
    friend struct AssetLoadRoutines;
    AssetLoadData& entry(const std::string& path);
    void runManifestRoutine(const std::string& bundlePath, const std::string& objectName, LoadCallback callback, bool release);
};

}  // namespace Engine
