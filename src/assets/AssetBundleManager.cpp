/*
 * Fetches bundles, from the download cache or by URL, and holds them in static maps until they are
 * unloaded. Each entry is kept under url plus hashCode, and a request that finds one waits for its
 * finished flag. Callers start a routine, wait on its Done flag and then ask GetAssetBundle, where
 * null means no bundle was made or it was unloaded meanwhile. The form with a version number runs
 * the hash form on the host, then also keeps the bundle under its short name.
 */
#include "assets/AssetBundleManager.h"

#include <filesystem>
#include <fstream>

#include "assets/AssetDownFileRecord.h"
#include "assets/MonoManager.h"
#include "assets/SystemManager.h"
#include "platform/core/FileIo.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// Encrypted bytes are decoded into a local buffer that loadFromMemory sees through a view, so the
// buffer has to stay alive until that call returns.
std::shared_ptr<platform::AssetBundle> makeBundle(const std::string& bytes, bool bEncrypt, const std::string& source) {
    if (!bEncrypt) return platform::AssetBundle::loadFromMemory(bytes, source);
    const Bytes decoded = SystemManager::DecryptBundleFile(Bytes(bytes.begin(), bytes.end()));
    return platform::AssetBundle::loadFromMemory(std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()),
                                                 source);
}

void markDone(const AssetBundleManager::Done& done) {
    if (done) *done = true;
}

}  // namespace

// Arguments come by value because the routine runs on after the caller's strings may be gone. A
// finished entry answers even when it has no bundle, so a failed load is tried again only after
// Unload or UnloadAll.
platform::Routine AssetBundleManager::DownloadAssetBundle(std::string url, std::string hashCode, bool bEncrypt, Done done) {
    const std::string key = url + hashCode;
    if (m_dicAssetBundleRefs.count(key)) {
        // Another routine makes or made this bundle; wait for it rather than answer too early.
        co_await platform::nextFrame();
        for (;;) {
            // Looked up anew on each pass, since Unload may erase the entry while this routine
            // sleeps; a vanished entry also ends the wait.
            auto it = m_dicAssetBundleRefs.find(key);
            if (it == m_dicAssetBundleRefs.end() || it->second.finished) break;
            co_await platform::nextFrame();
        }
        markDone(done);
        co_return;
    }
    AssetBundleRef entry;
    entry.url = url;
    entry.hashCode = hashCode;
    AssetDownFileRecord& record = AssetDownFileRecord::Instance();
    const std::string cacheFile = record.GetCacheDataSavePath(url);
    const bool http = url.rfind("http", 0) == 0;
    const bool cached = !cacheFile.empty() && record.HasCache(url, hashCode);
    if (cached) {
        entry.www = platform::UrlFetch::start("file://" + cacheFile);
        auto www = entry.www;
        while (!www->isDone()) co_await platform::waitSeconds(0.5f);
        if (!www->error().empty()) platform::log::error("error: " + www->error());
        m_dicAssetBundleRefs[key] = entry;
    } else {
        // The random query varies the address, so an HTTP cache on the way is unlikely to answer
        // with an old copy. The map key and the cache record keep the plain url.
        const std::string address = http ? url + "?random=" + std::to_string(platform::Random::value()) : url;
        entry.www = platform::UrlFetch::start(address);
        auto www = entry.www;
        m_dicAssetBundleRefs[key] = entry;
        while (!www->isDone()) co_await platform::nextFrame();
        if (www->error().empty() && http && !cacheFile.empty()) {
            // The file goes first and its record only after success; a record must not name a code
            // whose bytes never reached the disk.
            if (const std::string error = platform::FileIo::writeAtomic(cacheFile, www->bytes()); error.empty())
                record.SaveCacheData(url, hashCode);
            else
                platform::log::errorf("Download cache: cannot write {} ({}); the bundle is used uncached", cacheFile, error);
        } else if (!www->error().empty()) {
            platform::log::error("error: " + www->error());
        }
    }
    // The map may have changed during the waits, and entry is only a local copy, so the result
    // goes into the entry found now.
    auto it = m_dicAssetBundleRefs.find(key);
    if (it == m_dicAssetBundleRefs.end()) {  // unloaded meanwhile
        markDone(done);
        co_return;
    }
    const auto& www = it->second.www;
    if (www->error().empty()) {
        it->second.assetBundle = makeBundle(www->bytes(), bEncrypt, url);
        if (!it->second.assetBundle && cached) {
            // A cached copy that no longer reads is dropped, so the next run fetches it again.
            std::error_code ec;
            // The record can stay, because HasCache also demands the file and misses without it.
            fs::remove(cacheFile, ec);
            platform::log::errorf("Download cache: {} is damaged and was removed", cacheFile);
        }
    }
    // Set after a failure too, or requests waiting above would never end.
    it->second.finished = true;
    markDone(done);
}

std::shared_ptr<platform::AssetBundle> AssetBundleManager::GetAssetBundle(const std::string& url, const std::string& hashCode) {
    auto it = m_dicAssetBundleRefs.find(url + hashCode);
    return it == m_dicAssetBundleRefs.end() ? nullptr : it->second.assetBundle;
}

float AssetBundleManager::GetDownloadProgress(const std::string& url, const std::string& hashCode) {
    auto it = m_dicAssetBundleRefs.find(url + hashCode);
    if (it == m_dicAssetBundleRefs.end() || !it->second.www) return 0.0f;
    return it->second.www->progress();
}

void AssetBundleManager::StopDownload(const std::string& url, const std::string& hashCode) {
    auto it = m_dicAssetBundleRefs.find(url + hashCode);
    if (it != m_dicAssetBundleRefs.end() && it->second.www) it->second.www->dispose();
}

void AssetBundleManager::Unload(const std::string& url, const std::string& hashCode, bool allObjects) {
    auto it = m_dicAssetBundleRefs.find(url + hashCode);
    if (it == m_dicAssetBundleRefs.end()) return;
    if (it->second.assetBundle) it->second.assetBundle->unload(allObjects);
    m_dicAssetBundleRefs.erase(it);
}

void AssetBundleManager::UnloadAll(bool allObjects) {
    for (auto& [_, ref] : m_dicAssetBundleRefs)
        if (ref.assetBundle) ref.assetBundle->unload(allObjects);
    // The short-name map shares its bundles with these entries, so it is cleared without unloading
    // them again.
    m_dicAssetBundleRefs.clear();
    m_dicAssetBundle.clear();
    m_dicAssetBundleDownloaded.clear();
}

platform::Routine AssetBundleManager::DownloadAssetBundle(std::string bundleUrl, int version, Done done) {
    // With version 7 the code is "7" and the entry is kept under url + "7". The short-name key
    // leaves the version out, so a bundle already held answers for other versions until UnloadAll.
    const std::string url = WEB_SERVER_URL + "/AssetBundle/" + bundleUrl;
    const std::string& key = bundleUrl;
    if (auto it = m_dicAssetBundleDownloaded.find(key); it != m_dicAssetBundleDownloaded.end() && !it->second) {
        while (!m_dicAssetBundleDownloaded[key]) co_await platform::waitSeconds(0.05f);
        markDone(done);
        co_return;
    }
    platform::log::error("url: " + url + " keyName:" + key);
    m_dicAssetBundleDownloaded[key] = false;
    if (m_dicAssetBundle.count(key) && m_dicAssetBundle[key]) {
        m_dicAssetBundleDownloaded[key] = true;
        markDone(done);
        co_return;
    }
    // The versioned cache is the download cache above, with the version number as its code.
    const std::string code = std::to_string(version);
    // Without a host nothing would set this flag, so it is then set by hand to keep the wait below
    // from hanging.
    auto inner = std::make_shared<bool>(false);
    if (MonoManager* host = MonoManager::Instance())
        host->StartCoroutine(DownloadAssetBundle(url, code, false, inner));
    else
        *inner = true;
    while (!*inner) co_await platform::nextFrame();
    auto it = m_dicAssetBundleRefs.find(url + code);
    if (it != m_dicAssetBundleRefs.end() && it->second.www && !it->second.www->error().empty())
        platform::log::error("下载错误 url:" + url + " error:" + it->second.www->error());
    m_dicAssetBundle[key] = GetAssetBundle(url, code);
    m_dicAssetBundleDownloaded[key] = true;
    markDone(done);
}

std::shared_ptr<platform::AssetBundle> AssetBundleManager::GetAssetBundle(const std::string& bundleUrl) {
    auto it = m_dicAssetBundle.find(bundleUrl);
    return it == m_dicAssetBundle.end() ? nullptr : it->second;
}

}  // namespace Engine
