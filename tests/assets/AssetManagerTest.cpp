// Bundles by asset list: file form, decoded bytes, cached downloads from a loopback server.
#include <filesystem>

#include <gtest/gtest.h>

#include "assets/AssetBundleManager.h"
#include "assets/AssetDownFileRecord.h"
#include "assets/AssetFixture.h"
#include "assets/AssetManager.h"
#include "assets/TXTFileLoader.h"
#include "support/FileSizeLimit.h"

namespace asset_tests {
namespace {

using Engine::AssetData;
using Engine::AssetManager;
using Engine::AssetStatus;
using Engine::AssetType;

namespace fs = std::filesystem;

// Builds one list entry as JSON text. Text is needed because the list holds each group as a string
// with JSON inside, so callers join entries with commas and add the brackets. The tests pair type
// 2 with prefab, 3 with textdata and 4 with texture.
std::string record(const std::string& path, int type, const std::string& code, bool http, bool encrypt) {
    return nlohmann::json({{"m_strCode", code},
                           {"m_assetType", type},
                           {"m_strAssetPath", path},
                           {"m_bUpdateFromHTTP", http},
                           {"m_bCompress", false},
                           {"m_bEncrypt", encrypt}})
        .dump();
}

// Fixture with one set of bundles in two places, the local platform folder and the server's, so
// that a test picks the source through the record's HTTP flag alone. The managers are reset around
// each test.
class AssetManagerTest : public AssetFixture {
protected:
    void SetUp() override {
        resetManagers();
        writeFile(root() + "/src/Sound.csv", "UniqueID,ResourcePath\nclick,Audio/click\n");
        writeFile(root() + "/src/hero.txt", "hero v1");
        writeFile(root() + "/src/bundles.json", R"({"bundles": [
            {"name": "TextData/CSV.u3d", "assets": [{"file": "Sound.csv"}]},
            {"name": "Prefab/hero.u3d", "main": "hero", "assets": [{"file": "hero.txt"}]}]})");
        const std::string local = streaming() + "/AssetbundlesWindows";
        ASSERT_EQ(runBundleTool(root() + "/src", local, false).exitCode, 0);
        // The encoded set goes to a folder of its own, from which one bundle is taken.
        ASSERT_EQ(runBundleTool(root() + "/src", root() + "/enc", true).exitCode, 0);
        // Puts an encoded bundle beside the plain ones under a new name, so both kinds can be
        // loaded from one folder. It precedes the copy to the web folder, so the server has it
        // too.
        fs::copy_file(root() + "/enc/Prefab/hero.u3d", local + "/Prefab/sealed.u3d");
        // The server holds the same bundles in its platform folder.
        fs::create_directories(root() + "/web");
        fs::copy(local, root() + "/web/AssetbundlesWindows", fs::copy_options::recursive);
        // Needs the server's address, which exists already because members are constructed before
        // SetUp runs.
        AssetManager::Instance().InitAssetBundlePath(server.base());
    }
    void TearDown() override { resetManagers(); }
    // Clears the state held in memory but leaves the files in the persistent folder. Tests
    // therefore also use it half-way to imitate a new process that finds an existing cache.
    static void resetManagers() {
        AssetManager::Depose();
        Engine::AssetDownFileRecord::Depose();
        Engine::TXTFileLoader::Depose();
        Engine::AssetBundleManager::UnloadAll(true);
    }
    // Writes the list file that start-up reads. The prefab text is bare entries, bracketed here; a
    // textdata text must bring its own brackets, and when it is empty a plain local CSV entry
    // takes its place.
    void writeList(const std::string& prefab, const std::string& textdata = "") {
        const std::string csv = textdata.empty() ? "[" + record("CSV", 3, "1", false, false) + "]" : textdata;
        writeFile(streaming() + "/AssetbundlesWindows/list.txt",
                  nlohmann::json({{"textdata", csv}, {"prefab", "[" + prefab + "]"}}).dump());
    }
    // Hands the manager a list directly, skipping the list file and the CSV bundle, for tests
    // concerned with prefabs alone.
    void useList(const std::string& prefab) {
        AssetManager::Instance().ParseAssetList(nlohmann::json({{"prefab", "[" + prefab + "]"}}).dump());
    }
    // Requests the bundle twice at once and runs frames until both callbacks came.
    std::vector<AssetData*> requestTwice(const std::string& name) {
        // Keeps the addresses of the entries passed to the callbacks, so a test can tell whether
        // both requests were given the same entry.
        std::vector<AssetData*> got;
        auto& m = AssetManager::Instance();
        m.GetAssetData(AssetType::Prefab, name, [&](AssetData& d) { got.push_back(&d); });
        m.GetAssetData(AssetType::Prefab, name, [&](AssetData& d) { got.push_back(&d); });
        EXPECT_TRUE(framesUntil([&] { return got.size() == 2; })) << name;
        return got;
    }
    static std::string heroText(AssetData& d) {
        auto t = std::dynamic_pointer_cast<platform::TextAsset>(d.m_mainAsset);
        return t ? t->text() : "<none>";
    }

    // Declared in the derived class, so root() is ready when it is constructed. The web folder is
    // filled later, in SetUp, before any request is made.
    LoopbackServer server{root() + "/web"};
};

// Follows start-up from list file to CSV bundle, then loads and releases a plain local bundle.
TEST_F(AssetManagerTest, StartUpReadsTheListThenTheCsvBundle) {
    writeList(record("hero", 2, "1", false, false));
    bool done = false;
    // The callback marks the end of both steps, so CSV data can be read as soon as done is true.
    AssetManager::Instance().LoadAssetData([&] { done = true; }, "list.txt");
    ASSERT_TRUE(framesUntil([&] { return done; }));
    auto& m = AssetManager::Instance();
    EXPECT_TRUE(m.m_bDataInit);
    EXPECT_EQ(m.GetCsvData("Sound"), "UniqueID,ResourcePath\nclick,Audio/click\n");
    EXPECT_EQ(m.GetCsvData("Nope"), "");
    EXPECT_TRUE(logged(platform::log::Level::Error, "未找到CSV数据: Nope"));

    // A plain local bundle loads in the file form, at once.
    AssetData* got = nullptr;
    // No frame runs between this call and the check, so the callback must come from inside
    // GetAssetData.
    m.GetAssetData(AssetType::Prefab, "hero", [&](AssetData& d) { got = &d; });
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(heroText(*got), "hero v1");
    EXPECT_TRUE(m.CheckAssetDataCanUse(AssetType::Prefab, "hero"));
    m.ReleaseAssetMemory(AssetType::Prefab, "hero", true);
    EXPECT_FALSE(m.CheckAssetDataCanUse(AssetType::Prefab, "hero"));
    // The entry itself survives the release, so the pointer taken earlier is still valid; just its
    // bundle pointer is cleared.
    EXPECT_EQ(got->m_assetBundleLoad, nullptr);
}

// An encoded local bundle is not ready at once, which leaves time for a second request. Both must
// receive the one entry with decoded content.
TEST_F(AssetManagerTest, TwoRequestsWhileLoadingBothGetTheDecodedBundle) {
    useList(record("sealed", 2, "1", false, true));
    auto got = requestTwice("sealed");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], got[1]);
    EXPECT_EQ(got[0]->m_loadedStatus, AssetStatus::CanUse);
    EXPECT_EQ(heroText(*got[0]), "hero v1");
    // A fetched local file is never copied into the cache.
    EXPECT_FALSE(fs::exists(persistent() + "/Prefab/sealed.u3d"));
}

// Three phases share one server and one persistent folder, so the hit count runs on: 1 after the
// first download, still 1 from the cache, 2 after the version changes.
TEST_F(AssetManagerTest, ServerBundlesAreCachedAndFetchedAgainOnANewVersion) {
    const std::string path = "/AssetbundlesWindows/Prefab/hero.u3d";
    useList(record("hero", 2, "v1", true, false));
    ASSERT_EQ(heroText(*requestTwice("hero")[0]), "hero v1");
    // Two requests, one download: the second joined the load already running.
    EXPECT_EQ(server.hits(path), 1);
    EXPECT_TRUE(fs::exists(persistent() + "/Prefab/hero.u3d"));
    // The record ties the version code to the path below the platform folder. The text is matched
    // exactly, with the keys in alphabetical order as the JSON library writes them.
    EXPECT_NE(readFile(persistent() + "/_Cachedata.txt").find(R"({"m_strCode":"v1","m_strName":"Prefab/hero.u3d"})"),
              std::string::npos);

    // Same version, fresh process: served from the cache.
    resetManagers();
    AssetManager::Instance().InitAssetBundlePath(server.base());
    useList(record("hero", 2, "v1", true, false));
    ASSERT_EQ(heroText(*requestTwice("hero")[0]), "hero v1");
    EXPECT_EQ(server.hits(path), 1);

    // New version on the server: the old record and file go, the new one is fetched and recorded.
    writeFile(root() + "/src/hero.txt", "hero v2");
    // Rebuilds the server's copy alone; the local bundles and the cached file still hold the old
    // text.
    ASSERT_EQ(runBundleTool(root() + "/src", root() + "/web/AssetbundlesWindows", false).exitCode, 0);
    resetManagers();
    AssetManager::Instance().InitAssetBundlePath(server.base());
    // The list's code decides, not the file's content: "v2" differs from the recorded "v1", so the
    // cached file is not used.
    useList(record("hero", 2, "v2", true, false));
    ASSERT_EQ(heroText(*requestTwice("hero")[0]), "hero v2");
    EXPECT_EQ(server.hits(path), 2);
    const std::string records = readFile(persistent() + "/_Cachedata.txt");
    // The old record must be replaced, not joined by a second one for the same bundle.
    EXPECT_EQ(records.find("\"v1\""), std::string::npos) << records;
    EXPECT_NE(records.find("\"v2\""), std::string::npos) << records;
}

// A failed download still answers both callers.
TEST_F(AssetManagerTest, AFailedDownloadEndsUsableWithoutABundleAndCallsEveryone) {
    useList(record("missing", 2, "1", true, false));
    auto got = requestTwice("missing");
    ASSERT_EQ(got.size(), 2u);
    // CanUse here means the load is over, not that it succeeded: the bundle pointer checked next
    // is null, and callers have to look at it.
    EXPECT_EQ(got[0]->m_loadedStatus, AssetStatus::CanUse);
    EXPECT_EQ(got[0]->m_assetBundleLoad, nullptr);
    EXPECT_TRUE(logged(platform::log::Level::Error, "error: HTTP 404"));
    // No record is written for a failed download, since it would vouch for a cached file that does
    // not exist.
    EXPECT_FALSE(fs::exists(persistent() + "/_Cachedata.txt"));
}

// The save path is derived from a URL, so names with dot segments or without a file name must be
// refused, not tidied up.
TEST_F(AssetManagerTest, CacheNamesNeverLeaveThePersistentFolder) {
    auto& rec = Engine::AssetDownFileRecord::Instance();
    struct Case {
        std::string url;
        std::string expected;  // below the persistent folder; empty: refused
    };
    // "/x/../a.u3d" would resolve to a harmless "/a.u3d" and is refused all the same, as is "./".
    // A URL ending in a slash has no file name, and a bare "a.u3d" has no folder part to cut.
    const Case cases[] = {
        {"http://h/AssetbundlesWindows/Prefab/a.u3d", "/Prefab/a.u3d"},
        {"http://h/x/../a.u3d", ""},
        {"http://h/../../a.u3d", ""},
        {"http://h/Prefab/..", ""},
        {"http://h/Prefab/", ""},
        {"http://h/./a.u3d", ""},
        {"a.u3d", ""},
    };
    for (const auto& c : cases) {
        const std::string got = rec.GetCacheDataSavePath(c.url);
        EXPECT_EQ(got, c.expected.empty() ? "" : persistent() + c.expected) << c.url;
    }
    EXPECT_TRUE(logged(platform::log::Level::Error, "not cached"));
    // Such a bundle still loads, uncached.
    useList(record("../../escape", 2, "1", true, false));
    // Refusing to cache must not swallow the request: both callbacks still come.
    auto got = requestTwice("../../escape");
    ASSERT_EQ(got.size(), 2u);
    EXPECT_FALSE(fs::exists(root() + "/escape.u3d"));
}

// Collects the odd inputs: broken or oddly shaped lists, keys that are not listed, and CSV data
// asked for before its bundle was loaded.
TEST_F(AssetManagerTest, ListEdgesAndLookups) {
    auto& m = AssetManager::Instance();
    EXPECT_FALSE(m.ParseAssetList("not json"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "load json data error! : not json"));
    // Prefab is a real array where a string is expected, and audio is a string holding an object,
    // not an array. Both add nothing, yet parsing succeeds, and the two equal textures leave one
    // entry.
    const std::string list =
        nlohmann::json({{"prefab", nlohmann::json::array({1})},
                        {"texture", "[" + record("a", 4, "1", false, false) + "," + record("a", 4, "2", false, false) + "]"},
                        {"audio", "{}"}})
            .dump();
    EXPECT_TRUE(m.ParseAssetList(list));
    EXPECT_EQ(m.m_dicAssetData.size(), 1u);
    // Of two records with the same key the first is kept, and the second is reported.
    EXPECT_EQ(m.m_dicAssetData.at("Texture/a").m_strCode, "1");
    EXPECT_TRUE(logged(platform::log::Level::Error, "Texture/a twice"));
    // An unlisted key counts as usable here, with a warning, while GetAssetDataCanUse gives null
    // for it. A true answer therefore does not prove that an entry exists.
    EXPECT_TRUE(m.CheckAssetDataCanUse(AssetType::Prefab, "ghost"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "no find key:Prefab/ghost"));
    EXPECT_EQ(m.GetAssetDataCanUse(AssetType::Prefab, "ghost"), nullptr);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "no get assetdata:Prefab/ghost"));
    bool called = false;
    m.GetAssetData(AssetType::Prefab, "ghost", [&](AssetData&) { called = true; });
    // An unlisted bundle gets an error line and no callback, in contrast to a listed one whose
    // download fails.
    EXPECT_FALSE(called);
    EXPECT_TRUE(logged(platform::log::Level::Error, "AssetTotal里未找到此资源:Prefab/ghost"));
    // Without the CSV bundle the answer is empty too, but the log names the bundle, not the table.
    EXPECT_EQ(m.GetCsvData("Sound"), "");
    EXPECT_TRUE(logged(platform::log::Level::Error, "加载CSV数据error!!! : TextData/CSV"));
    // A record that is not updated over HTTP resolves to a file URL in the local platform folder.
    EXPECT_EQ(m.GetAssetPath(m.m_dicAssetData.at("Texture/a")), "file://" + streaming() + "/AssetbundlesWindows/Texture/a.u3d");
}

// A failed write must leave the earlier record file complete, not cut short.
TEST_F(AssetManagerTest, ACacheRecordThatCannotBeWrittenKeepsTheEarlierOne) {
    auto& rec = Engine::AssetDownFileRecord::Instance();
    const std::string url = "http://h/AssetbundlesWindows/Prefab/a.u3d";
    rec.SaveCacheData(url, "1");
    const std::string path = persistent() + "/_Cachedata.txt";
    const std::string before = readFile(path);
    ASSERT_NE(before.find("\"1\""), std::string::npos);
    {
        // Leaves 10 bytes more than the current file needs. The next record has a 200-letter name
        // and cannot fit. The block ends the limit before the file is read again.
        testing_support::FileSizeLimit limit(before.size() + 10);
        rec.SaveCacheData("http://h/AssetbundlesWindows/Prefab/" + std::string(200, 'b') + ".u3d", "2");
    }
    EXPECT_TRUE(logged(platform::log::Level::Error, "cannot be written"));
    EXPECT_EQ(readFile(path), before);
    // Dropping the instance makes the next one read the file, so the count of 1 comes from disk
    // and not from memory.
    Engine::AssetDownFileRecord::Depose();
    EXPECT_EQ(Engine::AssetDownFileRecord::Instance().m_lstCacheData.size(), 1u);
}

// The array is never closed, so the file cannot be parsed at all. It must lead to an empty cache
// and be kept under a ".bad" name, not be deleted.
TEST_F(AssetManagerTest, DamagedCacheRecordIsSetAsideNotTrusted) {
    writeFile(persistent() + "/_Cachedata.txt", "[{\"m_strCode\": 5}");
    // Any instance made earlier would still hold its own list; the file is read by the one created
    // next.
    Engine::AssetDownFileRecord::Depose();
    EXPECT_TRUE(Engine::AssetDownFileRecord::Instance().m_lstCacheData.empty());
    EXPECT_TRUE(fs::exists(persistent() + "/_Cachedata.txt.bad"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "is damaged"));
}

}  // namespace
}  // namespace asset_tests
