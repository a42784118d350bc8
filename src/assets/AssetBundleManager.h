#pragma once
// Downloads bundles, keeps them by URL and version code, and caches server copies in the
// persistent data folder (AssetDownFileRecord). The routines run on the MonoManager host; a
// caller that must wait passes a flag that turns true when the routine ends.

#include <map>
#include <memory>
#include <string>

#include "platform/bundle/AssetBundle.h"
#include "platform/core/Routine.h"
#include "platform/fetch/UrlFetch.h"

namespace Engine {

struct AssetBundleRef {
    std::shared_ptr<platform::UrlFetch> www;
    std::shared_ptr<platform::AssetBundle> assetBundle;
    std::string hashCode;
    std::string url;
    bool finished = false;  // the routine that made the entry has ended
};

class AssetBundleManager {
public:
    using Done = std::shared_ptr<bool>;

    static platform::Routine DownloadAssetBundle(std::string url, std::string hashCode, bool bEncrypt, Done done = nullptr);
    static std::shared_ptr<platform::AssetBundle> GetAssetBundle(const std::string& url, const std::string& hashCode);
    static float GetDownloadProgress(const std::string& url, const std::string& hashCode);
    static void StopDownload(const std::string& url, const std::string& hashCode);
    static void Unload(const std::string& url, const std::string& hashCode, bool allObjects);
    static void UnloadAll(bool allObjects);

    // Older form: bundles below WEB_SERVER_URL + "/AssetBundle/", kept by their name.
    static platform::Routine DownloadAssetBundle(std::string bundleUrl, int version, Done done = nullptr);
    static std::shared_ptr<platform::AssetBundle> GetAssetBundle(const std::string& bundleUrl);

    static inline std::map<std::string, AssetBundleRef> m_dicAssetBundleRefs;
    static inline std::map<std::string, std::shared_ptr<platform::AssetBundle>> m_dicAssetBundle;
    static inline std::map<std::string, bool> m_dicAssetBundleDownloaded;
    static inline std::string WEB_SERVER_URL;

private:
    // Fetches url (from the cache when it holds hashCode) and makes the bundle.
    static platform::Routine fetchCached(std::string key, std::string url, std::string hashCode, bool bEncrypt);
};

}  // namespace Engine
