/*
 * Turns asset names into loaded objects by way of bundles that may depend on each other.
 * InitAssetBundlePath sets the folders, LoadAssetData then reads the asset list and the CSV
 * bundle, and after that LoadAssetObject can map a name to its bundle. The manifest routine loads
 * the dependencies one by one, then the target, with each bundle's state in its entry of
 * m_dicLoadAssetData. Requests that meet a target still loading wait in
 * m_dicCacheLoadingCallBackFunc until Run hands them the entry.
 */
#include "assets/AssetLoadManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "assets/MonoManager.h"
#include "assets/SystemManager.h"
#include "assets/TXTFileLoader.h"
#include "platform/core/AppFolders.h"
#include "platform/core/FileIo.h"
#include "platform/fetch/UrlFetch.h"
#include "platform/log/Log.h"

namespace Engine {
namespace {

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::shared_ptr<platform::AssetBundle> bundleFromBytes(const std::string& raw, bool encrypt, const std::string& source) {
    if (!encrypt) return platform::AssetBundle::loadFromMemory(raw, source);
    const Bytes decoded = SystemManager::DecryptBundleFile(Bytes(raw.begin(), raw.end()));
    return platform::AssetBundle::loadFromMemory(std::string_view(reinterpret_cast<const char*>(decoded.data()), decoded.size()),
                                                 source);
}

// An empty name means a whole-bundle load with nothing to take. An object that is not found leaves
// no trace in the map, so a later request looks for it again.
void takeObject(AssetLoadData& e, platform::AssetBundle& bundle, const std::string& objectName) {
    if (objectName.empty()) return;
    auto object = bundle.loadAsset(objectName);
    if (!object) return;
    e.m_takenObjects[objectName] = object;
    if (!e.m_assetObject) e.m_assetObject = object;
}

}  // namespace

// The coroutines behind the manager. loadBundle does the reading and reports through a shared
// LoadResult, while manifest, answer and reread decide what to load and when the callback runs;
// they meet in the manager's entries.
struct AssetLoadRoutines {
    // Kept inside this class rather than file-local: the routines' frames hold it, and a
    // file-local type in a class the header names is refused where files are compiled together.
    struct LoadResult {
        bool done = false;
        std::shared_ptr<platform::AssetBundle> bundle;
    };

    // Reads (memory form) or fetches (URL form) one bundle into out->bundle; null on failure.
    static platform::Routine loadBundle(std::string path, std::shared_ptr<LoadResult> out) {
        AssetLoadManager& m = AssetLoadManager::Instance();
        const bool encrypt = m.m_assetImportData.m_bEncrypt;
        if (!m.m_bUseUrlForm) {
            const std::string file = m.m_localAssetFromFilePath + path;
            const platform::FileIo::Read read = platform::FileIo::readWhole(file);
            if (!read.bytes) {
                platform::log::error("资源不存在, assetPath = " + path);
                if (!read.missing) platform::log::errorf("{} cannot be read: {}", file, read.error);
            } else {
                // Gives up one frame between reading the file and decoding it, so that both do not
                // fall into the same frame.
                co_await platform::nextFrame();
                out->bundle = bundleFromBytes(*read.bytes, encrypt, file);
            }
        } else {
            const std::string location = m.m_localAssetBundlePath + path;
            if (location.find("://") == std::string::npos) platform::log::error("WWW加载路径错误，strAssetPath = : " + location);
            auto fetch = platform::UrlFetch::start(location);
            while (!fetch->isDone()) co_await platform::nextFrame();
            if (!fetch->error().empty())
                platform::log::error("error: " + fetch->error());
            else
                out->bundle = bundleFromBytes(fetch->bytes(), encrypt, location);
        }
        out->done = true;
    }

    // Without a host the result is marked done with no bundle, so waiting routines see a failed
    // load instead of waiting forever.
    static void startLoad(const std::string& path, const std::shared_ptr<LoadResult>& out) {
        if (auto* host = MonoManager::Instance())
            host->StartCoroutine(loadBundle(path, out));
        else
            out->done = true;
    }

    // An entry already usable: the object named comes from what was taken before, from the
    // kept bundle, or from reading the bundle once more.
    static void answer(const std::string& bundlePath, const std::string& objectName, AssetLoadManager::LoadCallback callback) {
        AssetLoadData& e = AssetLoadManager::Instance().entry(bundlePath);
        if (!objectName.empty() && !e.GetObject(objectName)) {
            if (e.m_assetBundle) {
                takeObject(e, *e.m_assetBundle, objectName);
            } else if (auto* host = MonoManager::Instance()) {
                // The bundle was released after its first load, so a new name means loading it
                // again. reread calls the callback later; the return keeps it from being called
                // here as well.
                host->StartCoroutine(reread(bundlePath, objectName, std::move(callback)));
                return;
            }
        }
        // Runs even when the object was not found; the receiver learns that from GetObject, which
        // then gives null.
        if (callback) callback(e);
    }

    static platform::Routine reread(std::string bundlePath, std::string objectName, AssetLoadManager::LoadCallback callback) {
        auto r = std::make_shared<LoadResult>();
        startLoad(bundlePath, r);
        while (!r->done) co_await platform::nextFrame();
        // Looked up anew after the waits, as in manifest, so no entry reference is carried across
        // a suspension.
        AssetLoadData& e = AssetLoadManager::Instance().entry(bundlePath);
        if (r->bundle) {
            takeObject(e, *r->bundle, objectName);
            r->bundle->unload(false);
        }
        if (callback) callback(e);
    }

    static platform::Routine manifest(std::string bundlePath, std::string objectName, AssetLoadManager::LoadCallback callback,
                                      bool release) {
        if (AssetLoadManager::Instance().entry(bundlePath).m_loadedStatus == AssetStatus::CanUse) {
            answer(bundlePath, objectName, std::move(callback));
            co_return;
        }
        auto manifestAsset = AssetLoadManager::Instance().AssetBundleManifest();
        // Without a manifest the list is empty and the target is loaded on its own.
        const auto deps = manifestAsset ? manifestAsset->getAllDependencies(bundlePath) : std::vector<std::string>{};
        for (const std::string& dep : deps) {
            AssetLoadData& d = AssetLoadManager::Instance().entry(dep);
            if (d.m_loadedStatus == AssetStatus::CanUse) continue;
            if (d.m_loadedStatus == AssetStatus::Downloading) {
                // Another request is loading this dependency. It is waited for but not loaded
                // again, and the target goes on even if that load failed.
                while (AssetLoadManager::Instance().entry(dep).m_loadedStatus == AssetStatus::Downloading)
                    co_await platform::nextFrame();
                continue;
            }
            // Marked before the first wait, so a request that comes in meanwhile waits instead of
            // loading the bundle twice.
            d.m_loadedStatus = AssetStatus::Downloading;
            auto r = std::make_shared<LoadResult>();
            startLoad(dep, r);
            while (!r->done) co_await platform::nextFrame();
            AssetLoadData& after = AssetLoadManager::Instance().entry(dep);
            // Dependencies stay open, unlike a released target, because objects of the target may
            // still need them.
            after.m_assetBundle = r->bundle;
            after.m_loadFailed = !r->bundle;
            after.m_loadedStatus = r->bundle ? AssetStatus::CanUse : AssetStatus::NotReady;
            if (!r->bundle) platform::log::errorf("Dependency {} of {} did not load; going on without it", dep, bundlePath);
            // Requests may have queued for this dependency as their own target while it loaded;
            // they are answered now.
            AssetLoadManager::Instance().Run();
        }
        // The waits above can take many frames, so the state checked at the start may be out of
        // date.
        AssetLoadData& t = AssetLoadManager::Instance().entry(bundlePath);
        if (t.m_loadedStatus == AssetStatus::Downloading) {
            auto& chain = AssetLoadManager::Instance().m_dicCacheLoadingCallBackFunc[bundlePath];
            if (chain.empty()) chain.emplace_back();  // placeholder link
            // Answered like a request for a usable entry, so it receives the object it named.
            if (callback)
                chain.push_back(
                    [bundlePath, objectName, cb = std::move(callback)](AssetLoadData&) { answer(bundlePath, objectName, cb); });
            co_return;
        }
        if (t.m_loadedStatus == AssetStatus::CanUse) {  // another request finished it meanwhile
            answer(bundlePath, objectName, std::move(callback));
            co_return;
        }
        t.m_loadedStatus = AssetStatus::Downloading;
        auto r = std::make_shared<LoadResult>();
        startLoad(bundlePath, r);
        while (!r->done) co_await platform::nextFrame();
        AssetLoadData& e = AssetLoadManager::Instance().entry(bundlePath);
        e.m_loadFailed = !r->bundle;
        if (r->bundle) {
            takeObject(e, *r->bundle, objectName);
            // Object requests release the bundle and keep only what was taken; whole-bundle loads
            // keep it open, which GetCsvData relies on.
            if (release)
                r->bundle->unload(false);
            else
                e.m_assetBundle = r->bundle;
            e.m_loadedStatus = AssetStatus::CanUse;
        } else {
            e.m_loadedStatus = AssetStatus::NotReady;
        }
        if (callback) callback(e);
        AssetLoadManager::Instance().Run();
    }
};

// Has to run before the first load: it decides whether loadBundle fetches by URL or reads files.
void AssetLoadManager::Init() { m_bUseUrlForm = platform::AppFolders::isMobile(); }

void AssetLoadManager::InitAssetBundlePath(const std::string& serverBase) {
    const std::string streaming = platform::AppFolders::streamingAssetsPath();
    std::string folder;
    switch (platform::AppFolders::platform()) {
        case platform::RuntimePlatform::Android:
            folder = "AssetbundlesAndroid";
            m_localAssetBundlePath = streaming + "/" + folder + "/";
            m_localAssetFromFilePath = platform::AppFolders::applicationDataPath() + "!assets/" + folder + "/";
            break;
        case platform::RuntimePlatform::IPhonePlayer: folder = "AssetbundlesIOS"; break;
        default: folder = "AssetbundlesWindow"; break;
    }
    // serverBase must end with a slash, as none is put in between.
    m_assetBundlePath = serverBase + folder + "/";
    // The manifest bundle carries the name of its folder, as in
    // "AssetbundlesWindow/AssetbundlesWindow".
    m_manifestBundleName = folder;
    if (platform::AppFolders::platform() != platform::RuntimePlatform::Android) {
        m_localAssetBundlePath = "file://" + streaming + "/" + folder + "/";
        m_localAssetFromFilePath = m_localAssetBundlePath.substr(m_localAssetBundlePath.find("://") + 3);
    }
}

// "UI/Main" becomes "ui/main.u3d", and a path that has the extension is only lowered. Entries are
// keyed by this form, so a second pass changes nothing.
std::string AssetLoadManager::GetAssetPath(const std::string& path) {
    return lower(path.find(".u3d") == std::string::npos ? path + BundleExtensionName() : path);
}

std::shared_ptr<platform::AssetBundleManifest> AssetLoadManager::AssetBundleManifest() {
    if (m_assetBundleManifest) return m_assetBundleManifest;
    auto bundle = platform::AssetBundle::loadFromFile(m_localAssetFromFilePath + m_manifestBundleName);
    if (!bundle) {
        platform::log::error("加载出错！AssetbundlesWindow 文件丢失" + m_localAssetFromFilePath + "Assetbundle");
        return nullptr;
    }
    m_assetBundleManifest = bundle->loadAsset<platform::AssetBundleManifest>("AssetBundleManifest");
    bundle->unload(false);
    return m_assetBundleManifest;
}

void AssetLoadManager::LoadAssetData(DoneCallback done, const std::string& fileName) {
    // Once the list is in, the call returns without running done.
    if (m_bDataInit) return;
    m_csvLoadOverCall = std::move(done);
    const std::string url = m_localAssetBundlePath + fileName;
    auto finish = [](bool loaded) {
        AssetLoadManager& me = AssetLoadManager::Instance();
        // Moved out before the call, so it runs once at most and may itself set a new one.
        DoneCallback call = std::move(me.m_csvLoadOverCall);
        me.m_csvLoadOverCall = nullptr;
        if (call) call(loaded);
    };
    TXTFileLoader::Instance().LoadTXTFileByName(
        [url, finish](const std::string& text) {
            AssetLoadManager& self = AssetLoadManager::Instance();
            if (!self.ParseAssetList(text)) {
                platform::log::errorf("asset list {} is unreadable; loading ends without assets", url);
                finish(false);
                return;
            }
            // Set only after a good parse, so an unreadable list can be loaded again.
            self.m_bDataInit = true;
            self.LoadAssetbundle("textdata/csv", [finish](AssetLoadData& csv) {
                if (csv.m_loadFailed)
                    platform::log::error("the CSV bundle textdata/csv.u3d did not load; loading ends without it");
                finish(!csv.m_loadFailed);
            });
        },
        url, "UTF-8",
        [url, finish](const std::string& error) {
            platform::log::errorf("asset list {} cannot be read ({}); loading ends without assets", url, error);
            finish(false);
        });
}

bool AssetLoadManager::ParseAssetList(const std::string& text) {
    const auto doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        platform::log::error("load json data error! : " + text);
        return false;
    }
    AssetImportData data;
    // value() gives the default for a missing key but throws on a wrong type. The list is built in
    // a local first, so a throw leaves the manager as it was.
    try {
        data.m_bEncrypt = doc.value("m_bEncrypt", false);
        data.m_bCompress = doc.value("m_bCompress", false);
        data.m_assetsVersion = doc.value("m_assetsVersion", "");
        for (const auto& r : doc.value("m_assetBaseData", nlohmann::json::array())) {
            if (!r.is_object()) continue;
            data.m_assetBaseData.push_back(AssetBaseData{r.value("m_strAssetName", ""), r.value("m_strAssetPath", ""),
                                                         r.value("m_strCode", ""), r.value("m_assetExtension", "")});
        }
    } catch (const std::exception& e) {
        platform::log::errorf("load json data error! : fields of the wrong type ({}); the list is not used", e.what());
        return false;
    }
    for (auto& a : data.m_assetBaseData) {
        if (a.m_strAssetName.empty()) continue;
        m_dicAssetBaseData.emplace(a.m_strAssetName, a);  // the first of equal names wins
    }
    // The map holds the records now; what stays is the flags and the version, and loadBundle reads
    // m_bEncrypt from here.
    data.m_assetBaseData.clear();
    m_assetImportData = std::move(data);
    return true;
}

// Makes a NotReady entry on first use. The reference stays valid while others are added, because
// std::map does not move its nodes.
AssetLoadData& AssetLoadManager::entry(const std::string& path) {
    AssetLoadData& e = m_dicLoadAssetData[path];
    e.m_strAssetPath = path;
    return e;
}

void AssetLoadManager::runManifestRoutine(const std::string& bundlePath, const std::string& objectName, LoadCallback callback,
                                          bool release) {
    auto* host = MonoManager::Instance();
    // Here the callback is dropped, not called.
    if (!host) {
        platform::log::errorf("AssetLoadManager: no world is running; {} not loaded", bundlePath);
        return;
    }
    host->StartCoroutine(AssetLoadRoutines::manifest(bundlePath, objectName, std::move(callback), release));
}

void AssetLoadManager::LoadAssetbundle(const std::string& assetPath, LoadCallback callback) {
    runManifestRoutine(GetAssetPath(assetPath), "", std::move(callback), false);
}

// Builds the same string LoadAssetObject passes on, for example a key ending in "ui/main" plus
// ".prefab", so it finds the object in GetObject.
std::string AssetLoadManager::ObjectNameOf(const std::string& assetName) const {
    auto it = m_dicAssetBaseData.find(m_basePath + assetName);
    return it == m_dicAssetBaseData.end() ? std::string() : it->first + it->second.m_assetExtension;
}

void AssetLoadManager::LoadAssetObject(const std::string& assetName, LoadCallback callback) {
    const std::string key = m_basePath + assetName;
    auto it = m_dicAssetBaseData.find(key);
    // An unknown name is only logged; the callback is not run.
    if (it == m_dicAssetBaseData.end()) {
        platform::log::error("AssetTotal里未找到此资源:" + key);
        return;
    }
    runManifestRoutine(GetAssetPath(it->second.m_strAssetPath), key + it->second.m_assetExtension, std::move(callback), true);
}

std::string AssetLoadManager::GetCsvData(const std::string& name) {
    // Has to equal what GetAssetPath makes of "textdata/csv", the name under which LoadAssetData
    // loaded the bundle.
    const std::string path = "textdata/csv.u3d";
    auto it = m_dicLoadAssetData.find(path);
    if (it == m_dicLoadAssetData.end() || !it->second.m_assetBundle) {
        platform::log::error("加载CSV数据error!!! : " + path);
        return "";
    }
    std::shared_ptr<platform::TextAsset> text;
    if (it->second.m_assetBundle->contains(name)) text = it->second.m_assetBundle->loadAsset<platform::TextAsset>(name);
    if (!text) {
        platform::log::error("未找到CSV数据: " + name);
        return "";
    }
    return text->text();
}

// Finished chains are taken out of the map before their callbacks run, because a callback may
// request more bundles, add chains or reach Run again, which would upset a loop over the map.
void AssetLoadManager::Run() {
    for (auto& [key, chain] : m_dicCacheLoadingCallBackFunc) {
        auto it = m_dicLoadAssetData.find(key);
        if (it != m_dicLoadAssetData.end() && it->second.m_loadedStatus != AssetStatus::Downloading)
            m_lstCallBackDeleteKey.push_back(key);
    }
    std::vector<std::pair<std::string, std::vector<LoadCallback>>> ready;
    for (const std::string& key : m_lstCallBackDeleteKey) {
        auto node = m_dicCacheLoadingCallBackFunc.extract(key);
        if (!node.empty()) ready.emplace_back(key, std::move(node.mapped()));
    }
    m_lstCallBackDeleteKey.clear();
    for (auto& [key, chain] : ready)
        for (auto& call : chain)
            if (call) call(entry(key));
}

}  // namespace Engine
