/*
 * Keeps a record per listed bundle in m_dicAssetData and answers requests for them by callback.
 * InitAssetBundlePath must run first, because load paths are built from the bases it sets;
 * LoadAssetData then fills the records and requests the CSV bundle that GetCsvData reads.
 * GetAssetData serves a loaded record at once, reads a plain local file on the spot, or starts a
 * coroutine. These loads end in finish, which stores the bundle, marks the record CanUse and calls
 * back. Requests made while a record is Downloading queue in m_dicCacheLoadingCallBackFunc until
 * Run, called by finish, answers them.
 */
#include "assets/AssetManager.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assets/AssetBundleManager.h"
#include "assets/LocalFiles.h"
#include "assets/MonoManager.h"
#include "assets/SystemManager.h"
#include "assets/TXTFileLoader.h"
#include "platform/core/AppFolders.h"
#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace Engine {

// The coroutines take their arguments by value because they outlive the GetAssetData call that
// starts them. They carry the key, not a record reference, and finish looks the record up again.
struct AssetManagerRoutines {
    // Reads the bundle file, decodes it when marked, and loads the bundle from the bytes.
    static platform::Routine memory(std::string key, std::string path, AssetManager::AssetCallback callback) {
        std::string raw;
        std::shared_ptr<platform::AssetBundle> bundle;
        // A failed read leaves the bundle null but still reaches finish, so the record leaves
        // Downloading and its callers are answered.
        if (!readLocalFile(path, raw)) {
            platform::log::errorf("Bundle file {} cannot be read; {} has no bundle", path, key);
        } else {
            const Bytes decoded = SystemManager::DecryptBundleFile(Bytes(raw.begin(), raw.end()));
            co_await platform::nextFrame();  // the bundle is made on the next step, as a load would be
            bundle = platform::AssetBundle::loadFromMemory(
                std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()), path);
        }
        AssetManager::Instance().finish(key, std::move(bundle), callback);
    }

    static platform::Routine download(std::string key, std::string location, std::string code, bool encrypt,
                                      AssetManager::AssetCallback callback) {
        if (location.find("://") == std::string::npos) platform::log::error("WWW加载路径错误，strAssetPath = : " + location);
        // Held by shared_ptr so that the flag can outlive either coroutine; the loop below polls
        // it once per frame.
        auto done = std::make_shared<bool>(false);
        if (auto* host = Engine::MonoManager::Instance())
            host->StartCoroutine(AssetBundleManager::DownloadAssetBundle(location, code, encrypt, done));
        while (!*done) co_await platform::nextFrame();
        // Looks the bundle up under the same location and code that the download was started with;
        // the two together identify it.
        AssetManager::Instance().finish(key, AssetBundleManager::GetAssetBundle(location, code), callback);
    }
};

// serverBase is joined without a separator, so a non-empty one has to end in a slash. An empty one
// gives a relative base such as "AssetbundlesWindows/".
void AssetManager::InitAssetBundlePath(const std::string& serverBase) {
    const std::string streaming = platform::AppFolders::streamingAssetsPath();
    switch (platform::AppFolders::platform()) {
        case platform::RuntimePlatform::Android:
            m_assetBundlePath = serverBase + "AssetbundlesAndroid/";
            m_localAssetBundlePath = streaming + "/AssetbundlesAndroid/";
            break;
        case platform::RuntimePlatform::IPhonePlayer:
            m_assetBundlePath = serverBase + "AssetbundlesIOS/";
            m_localAssetBundlePath = "file://" + streaming + "/AssetbundlesIOS/";
            break;
        default:
            m_assetBundlePath = serverBase + "AssetbundlesWindows/";
            m_localAssetBundlePath = "file://" + streaming + "/AssetbundlesWindows/";
            break;
    }
    m_localAssetFromFilePath = pathOfUrl(m_localAssetBundlePath);
}

// With an empty server base on the default platform, an HTTP prefab record with path "Hero" gives
// "AssetbundlesWindows/Prefab/Hero.u3d". A record without a path gives the base folder alone.
std::string AssetManager::GetAssetPath(const AssetData& data) const {
    const std::string& base = data.m_bUpdateFromHTTP ? m_assetBundlePath : m_localAssetBundlePath;
    if (data.m_strAssetPath.empty()) return base;
    return base + getTypePath(data.m_assetType) + data.m_strAssetPath + BundleExtensionName();
}

void AssetManager::LoadAssetData(DoneCallback done, const std::string& fileName) {
    // Once a list has been handled, a further call returns here and its done is not called.
    if (m_bDataInit) return;
    m_csvLoadOverCall = std::move(done);
    TXTFileLoader::Instance().LoadTXTFileByName(
        [](const std::string& text) {
            AssetManager& self = AssetManager::Instance();
            // Parsing has to come before the CSV request below, which finds its record under the
            // key "TextData/CSV".
            self.ParseAssetList(text);
            self.m_bDataInit = true;
            self.GetAssetData(AssetType::TextData, "CSV", [](AssetData&) {
                AssetManager& me = AssetManager::Instance();
                if (me.m_csvLoadOverCall) me.m_csvLoadOverCall();
            });
        },
        m_localAssetBundlePath + fileName, "UTF-8");
}

bool AssetManager::ParseAssetList(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test like any other wrong root.
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        platform::log::error("load json data error! : " + text);
        return false;
    }
    // The list is JSON inside JSON: each member is a string that must be parsed a second time, as
    // in {"prefab": "[{\"m_strAssetPath\":\"Hero\"}]"}. A missing or malformed member is passed
    // over and the others still load.
    for (const char* member : {"scene", "prefab", "textdata", "texture", "audio"}) {
        auto it = doc.find(member);
        if (it == doc.end()) continue;
        if (!it->is_string()) {
            platform::log::warnf("Asset list member \"{}\" is not a text holding a list; no {} bundles", member, member);
            continue;
        }
        const auto list = nlohmann::json::parse(it->get<std::string>(), nullptr, false);
        if (!list.is_array()) {
            platform::log::warnf("Asset list member \"{}\" does not hold a JSON list; no {} bundles", member, member);
            continue;
        }
        for (const auto& r : list) {
            if (!r.is_object()) {
                platform::log::warnf("Asset list member \"{}\" holds a record that is not an object; skipped", member);
                continue;
            }
            AssetData d;
            // value() falls back to the default only for an absent field; a field of the wrong
            // type throws, which costs this one record and not the list.
            try {
                d.m_strCode = r.value("m_strCode", "");
                const int type = r.value("m_assetType", 0);
                // 10 is the highest AssetType, so 11 or -1 becomes Default instead of an enum
                // value without a name.
                d.m_assetType = type >= 0 && type <= 10 ? static_cast<AssetType>(type) : AssetType::Default;
                d.m_strAssetPath = r.value("m_strAssetPath", "");
                d.m_bUpdateFromHTTP = r.value("m_bUpdateFromHTTP", false);
                d.m_bCompress = r.value("m_bCompress", false);
                d.m_bEncrypt = r.value("m_bEncrypt", false);
            } catch (const std::exception& e) {
                platform::log::warnf("Asset list member \"{}\" holds a record of wrong field types ({}); skipped", member,
                                     e.what());
                continue;
            }
            // Taken before d is moved from, and needed afterwards for the duplicate message.
            const std::string key = d.GetSaveKey();
            if (!m_dicAssetData.emplace(key, std::move(d)).second)
                platform::log::errorf("Asset list names {} twice; the first record is kept", key);
        }
    }
    return true;
}

void AssetManager::GetAssetData(AssetType type, const std::string& name, AssetCallback callback) {
    GetAssetData(GetAssetDataKey(type, name), std::move(callback));
}

// Returns true when the callback was moved into the queue; on false it is untouched and the caller
// still has to serve it.
bool AssetManager::waitIfLoading(AssetData& data, AssetCallback& callback) {
    if (data.m_loadedStatus != AssetStatus::Downloading) return false;
    auto& chain = m_dicCacheLoadingCallBackFunc[data.GetSaveKey()];
    // The empty first link is skipped by the null test in Run, so two waiting requests make a
    // chain of three links and two calls.
    if (chain.empty()) chain.emplace_back();  // placeholder link
    chain.push_back(std::move(callback));
    return true;
}

// A record that is loaded or read straight from a file calls back before this returns; a coroutine
// load may call back later, so callers must cope with both. An unlisted key is logged and gets no
// callback.
void AssetManager::GetAssetData(const std::string& key, AssetCallback callback) {
    auto it = m_dicAssetData.find(key);
    if (it == m_dicAssetData.end()) {
        platform::log::error("AssetTotal里未找到此资源:" + key);
        return;
    }
    AssetData& data = it->second;
    if (data.m_loadedStatus == AssetStatus::CanUse) {
        if (callback) callback(data);
        return;
    }
    // Only an unmarked local bundle on a non-mobile platform can be opened directly from its file;
    // the others need decoding or a coroutine load.
    const bool special = data.m_bCompress || data.m_bEncrypt || data.m_bUpdateFromHTTP || SystemManager::CheckIsMobilePlatform();
    if (!special) {
        loadFromFile(data, callback);
        return;
    }
    if (waitIfLoading(data, callback)) return;
    auto* host = MonoManager::Instance();
    // Checked before the status changes, so without a host the record stays NotReady and a later
    // request can try again.
    if (!host) {
        platform::log::errorf("GetAssetData: no world is running; {} not loaded", key);
        return;
    }
    // Set before the coroutine starts, so that a second request queues instead of loading the
    // bundle twice, and so that a CanUse set by finish is not overwritten.
    data.m_loadedStatus = AssetStatus::Downloading;
    if (SystemManager::CalculateString(m_localAssetBundlePath) == 0 || data.m_bUpdateFromHTTP) {
        host->StartCoroutine(
            AssetManagerRoutines::download(key, GetAssetPath(data), data.m_strCode, data.m_bEncrypt, std::move(callback)));
    } else {
        const std::string path =
            m_localAssetFromFilePath + getTypePath(data.m_assetType) + data.m_strAssetPath + BundleExtensionName();
        host->StartCoroutine(AssetManagerRoutines::memory(key, path, std::move(callback)));
    }
}

void AssetManager::loadFromFile(AssetData& data, AssetCallback& callback) {
    // GetAssetData has already served CanUse, so a record stopped here is Downloading and its
    // callback joins the queue.
    if (data.m_loadedStatus != AssetStatus::NotReady) {
        waitIfLoading(data, callback);
        return;
    }
    const std::string path =
        m_localAssetFromFilePath + getTypePath(data.m_assetType) + data.m_strAssetPath + BundleExtensionName();
    std::shared_ptr<platform::AssetBundle> bundle = platform::AssetBundle::loadFromFile(path);
    finish(data.GetSaveKey(), std::move(bundle), callback);
}

// The common end of the loads. The status is set before the calls, so a callback that asks for the
// same key is served at once. The caller that started the load is answered first, then Run answers
// those who waited.
void AssetManager::finish(const std::string& key, std::shared_ptr<platform::AssetBundle> bundle, const AssetCallback& callback) {
    auto it = m_dicAssetData.find(key);
    if (it == m_dicAssetData.end()) return;
    AssetData& data = it->second;
    data.m_assetBundleLoad = std::move(bundle);
    if (data.m_assetBundleLoad && data.KeepsMainAsset()) data.m_mainAsset = data.m_assetBundleLoad->mainAsset();
    data.m_loadedStatus = AssetStatus::CanUse;
    if (callback) callback(data);
    Run();
}

// An unlisted name logs a warning and counts as usable, so code polling for it does not wait
// forever.
bool AssetManager::CheckAssetDataCanUse(AssetType type, const std::string& name) const {
    const std::string key = GetAssetDataKey(type, name);
    auto it = m_dicAssetData.find(key);
    if (it == m_dicAssetData.end()) {
        platform::log::warn("no find key:" + key);
        return true;
    }
    return it->second.m_loadedStatus == AssetStatus::CanUse;
}

// Returns the record whatever its load status; callers must check m_loadedStatus and the bundle
// themselves. The pointer stays valid when records are added, since std::map does not move its
// nodes.
AssetData* AssetManager::GetAssetDataCanUse(AssetType type, const std::string& name) {
    const std::string key = GetAssetDataKey(type, name);
    auto it = m_dicAssetData.find(key);
    if (it == m_dicAssetData.end()) {
        platform::log::warn("no get assetdata:" + key);
        return nullptr;
    }
    return &it->second;
}

float AssetManager::GetDownloadProgress(const AssetData& data) const {
    return AssetBundleManager::GetDownloadProgress(GetAssetPath(data), data.m_strCode);
}

// Puts the record back to NotReady, so the next GetAssetData loads it again. The record itself
// stays in the map.
void AssetManager::ReleaseAssetMemory(AssetType type, const std::string& name, bool unloadAllLoadedObjects) {
    auto it = m_dicAssetData.find(GetAssetDataKey(type, name));
    if (it == m_dicAssetData.end()) return;
    AssetData& data = it->second;
    // Unloading comes before the reset, which gives up the record's hold on the bundle.
    if (data.m_assetBundleLoad) data.m_assetBundleLoad->unload(unloadAllLoadedObjects);
    data.m_assetBundleLoad.reset();
    data.m_mainAsset.reset();
    data.m_loadedStatus = AssetStatus::NotReady;
    AssetBundleManager::Unload(GetAssetPath(data), data.m_strCode, unloadAllLoadedObjects);
}

// Needs the CSV bundle to be loaded already, since it starts no load itself. A missing bundle or
// entry gives an empty text, the same result as an empty entry; only the log tells them apart.
std::string AssetManager::GetCsvData(const std::string& name) {
    const std::string key = GetAssetDataKey(AssetType::TextData, "CSV");
    auto it = m_dicAssetData.find(key);
    if (it == m_dicAssetData.end()) {
        platform::log::error("加载CSV数据error!!! : " + key);
        return "";
    }
    std::shared_ptr<platform::TextAsset> text;
    if (it->second.m_assetBundleLoad && it->second.m_assetBundleLoad->contains(name))
        text = it->second.m_assetBundleLoad->loadAsset<platform::TextAsset>(name);
    if (!text) {
        platform::log::error("未找到CSV数据: " + name);
        return "";
    }
    return text->text();
}

std::string AssetManager::GetConfigData(const std::string& fileName) const {
    // The local base is a URL; the file is opened by its path.
    const std::string path = pathOfUrl(m_localAssetBundlePath) + "Config/" + fileName;
    std::string text;
    if (!readLocalFile(path, text)) platform::log::errorf("Config file {} cannot be read; empty text", path);
    return text;
}

// The three steps up leave the platform folder, the streaming folder and its parent: streaming
// files in "/game/Data/StreamingAssets" lead to "/game/Config.txt".
void AssetManager::LoadConfigData(std::function<void(const std::string&)> callback) const {
    TXTFileLoader::Instance().LoadTXTFileByName(std::move(callback), m_localAssetBundlePath + "../../../Config.txt", "UTF-8");
}

void AssetManager::Run() {
    for (auto& [key, chain] : m_dicCacheLoadingCallBackFunc) {
        auto it = m_dicAssetData.find(key);
        if (it == m_dicAssetData.end() || it->second.m_loadedStatus != AssetStatus::CanUse) continue;
        // Only collected here, because extracting a key inside this loop would invalidate its
        // iterator.
        m_lstCallBackDeleteKey.push_back(key);
    }
    // Keys are taken out before the calls, so a callback may request bundles again safely.
    std::vector<std::pair<std::string, std::vector<AssetCallback>>> ready;
    for (const std::string& key : m_lstCallBackDeleteKey) {
        auto node = m_dicCacheLoadingCallBackFunc.extract(key);
        if (!node.empty()) ready.emplace_back(key, std::move(node.mapped()));
    }
    // Cleared before the calls, since a callback may load another bundle and so re-enter Run,
    // which fills this shared list again; ready is local to each run.
    m_lstCallBackDeleteKey.clear();
    for (auto& [key, chain] : ready) {
        for (auto& call : chain) {
            // Looked up anew for each call, as an earlier callback may have changed the map.
            auto it = m_dicAssetData.find(key);
            if (it == m_dicAssetData.end()) break;
            if (call) call(it->second);
        }
    }
}

}  // namespace Engine
