// The manifest-driven loader over real bundles: dependencies first and once, objects taken
// out, whole bundles kept, missing files answered, and the loaders' built-in fall-back.
#include <algorithm>

#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "assets/AssetLoadManager.h"
#include "assets/AudioClipLoader.h"
#include "assets/LoadManager.h"
#include "assets/LoadResManager.h"
#include "assets/PrefabLoader.h"
#include "assets/TXTFileLoader.h"
#include "platform/resources/Resources.h"

namespace asset_tests {
namespace {

using Engine::AssetLoadData;
using Engine::AssetLoadManager;
using Engine::AssetStatus;

std::string textOf(const std::shared_ptr<platform::Asset>& a) {
    auto t = std::dynamic_pointer_cast<platform::TextAsset>(a);
    return t ? t->text() : "<none>";
}

// Fixture for the loader tests. SetUp writes plain source files, a bundle description and an asset
// list held as JSON; build() then turns them into real bundles. The steps are separate so that a
// test can choose encoding, or run without bundles.
class AssetLoadManagerTest : public AssetFixture {
protected:
    void SetUp() override {
        // The managers are process-wide singletons, so state left by an earlier test has to go
        // before this one begins.
        reset();
        writeFile(root() + "/src/Sound.csv", "UniqueID,AudioType\nclick,2\n");
        writeFile(root() + "/src/hero.txt", "hero");
        writeFile(root() + "/src/sword.txt", "sword");
        writeFile(root() + "/src/leaf.txt", "leaf");
        // The hero bundle depends on mid and leaf, and mid depends on leaf too, so leaf is reached
        // by two paths. Both prefabs sit in the one hero bundle, which makes requests for them
        // overlap.
        writeFile(root() + "/src/bundles.json", R"({"manifest": "AssetbundlesWindow", "bundles": [
            {"name": "textdata/csv.u3d", "assets": [{"file": "Sound.csv"}]},
            {"name": "shared/leaf.u3d", "assets": [{"file": "leaf.txt"}]},
            {"name": "shared/mid.u3d", "dependencies": ["shared/leaf.u3d"], "assets": [{"file": "leaf.txt"}]},
            {"name": "prefab/hero.u3d", "dependencies": ["shared/mid.u3d", "shared/leaf.u3d"],
             "assets": [{"name": "Assets/AssetBundle/Prefab/Hero.prefab", "file": "hero.txt"},
                        {"name": "Assets/AssetBundle/Prefab/Sword.prefab", "file": "sword.txt"}]}]})");
        // The entries carry the edge cases: the first Hero path is in mixed case while its bundle
        // is named in lower case, Hero comes a second time with another path, and Broken points to
        // a bundle that bundles.json does not describe.
        list = nlohmann::json{{"m_bEncrypt", false},
                              {"m_bCompress", false},
                              {"m_assetsVersion", "1"},
                              {"m_assetBaseData",
                               {{{"m_strAssetName", "Assets/AssetBundle/Prefab/Hero"},
                                 {"m_strAssetPath", "Prefab/Hero.u3d"},
                                 {"m_strCode", "1"},
                                 {"m_assetExtension", ".prefab"}},
                                {{"m_strAssetName", "Assets/AssetBundle/Prefab/Sword"},
                                 {"m_strAssetPath", "prefab/hero.u3d"},
                                 {"m_strCode", "1"},
                                 {"m_assetExtension", ".prefab"}},
                                {{"m_strAssetName", "Assets/AssetBundle/Prefab/Hero"},
                                 {"m_strAssetPath", "other.u3d"},
                                 {"m_strCode", "2"},
                                 {"m_assetExtension", ".prefab"}},
                                {{"m_strAssetName", "Assets/AssetBundle/Prefab/Broken"},
                                 {"m_strAssetPath", "prefab/broken.u3d"},
                                 {"m_strCode", "1"},
                                 {"m_assetExtension", ".prefab"}}}}};
    }
    void TearDown() override { reset(); }
    // Also called inside a test that runs several start-ups, where every round needs managers that
    // remember nothing of the round before.
    static void reset() {
        AssetLoadManager::Depose();
        Engine::LoadResManager::Depose();
        Engine::TXTFileLoader::Depose();
    }
    // Builds the bundles into the local platform folder (and the web folder) and indexes the list.
    void build(bool encrypt) {
        const std::string local = streaming() + "/AssetbundlesWindow";
        // ASSERT_ macros return from the function they stand in, which is why build() has to
        // return void.
        ASSERT_EQ(runBundleTool(root() + "/src", local, encrypt).exitCode, 0);
        ASSERT_EQ(runBundleTool(root() + "/src", root() + "/web/AssetbundlesWindow", encrypt).exitCode, 0);
        // The flag is set before the list is dumped, so the list on disk agrees with the way the
        // bundles were just encoded.
        list["m_bEncrypt"] = encrypt;
        writeFile(local + "/AssetsTotal.txt", list.dump());
        // Comes last, when the bundles and the list are already in the local folder.
        AssetLoadManager::Instance().InitAssetBundlePath();
    }

    // Kept as JSON, not text, so build() can change the encryption flag and tests can pass the
    // same entries to ParseAssetList through dump().
    nlohmann::json list;
};

// Counts what the server was asked for. Two prefabs from one bundle with nested dependencies must
// cost one fetch per dependency, in an order where each bundle follows the ones it needs.
TEST_F(AssetLoadManagerTest, DependenciesLoadFirstAndOnceForOverlappingRequests) {
    build(false);
    LoopbackServer server(root() + "/web");
    auto& m = AssetLoadManager::Instance();
    ASSERT_TRUE(m.ParseAssetList(list.dump()));
    // Bundles now come over HTTP, where the server can count and order them. The path is replaced
    // after build(), which has already called InitAssetBundlePath.
    m.m_bUseUrlForm = true;
    m.m_localAssetBundlePath = server.base() + "AssetbundlesWindow/";

    std::map<std::string, std::string> got;
    // Both requests go out with no frame run between them. The callback copies name, because the
    // loop variable is gone by the time a later frame answers, while got outlives the wait below.
    for (const char* name : {"Prefab/Hero", "Prefab/Sword"})
        Engine::PrefabLoader::LoadPrefab(
            name, [&got, name](std::shared_ptr<platform::Asset> a, const std::any&) { got[name] = textOf(a); });
    ASSERT_TRUE(framesUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got["Prefab/Hero"], "hero");
    EXPECT_EQ(got["Prefab/Sword"], "sword");

    const std::string base = "/AssetbundlesWindow/";
    // Leaf is wanted by mid and by the hero bundle, for two requests, and is still fetched a
    // single time.
    EXPECT_EQ(server.hits(base + "shared/leaf.u3d"), 1);
    EXPECT_EQ(server.hits(base + "shared/mid.u3d"), 1);
    const auto order = server.order();
    // Position of the first request for a path in the order the server saw them. A path that was
    // not requested would give order.size().
    auto at = [&](const std::string& p) { return std::find(order.begin(), order.end(), base + p) - order.begin(); };
    // Together the two comparisons fix the chain leaf, mid, hero.
    EXPECT_LT(at("shared/leaf.u3d"), at("shared/mid.u3d"));
    EXPECT_LT(at("shared/mid.u3d"), at("prefab/hero.u3d"));
    EXPECT_EQ(m.m_dicLoadAssetData.at("shared/leaf.u3d").m_loadedStatus, AssetStatus::CanUse);
    // A bundle loaded as a dependency stays open, unlike the hero bundle checked next, whose
    // objects were taken out.
    EXPECT_NE(m.m_dicLoadAssetData.at("shared/leaf.u3d").m_assetBundle, nullptr);
    // Object loads release their bundle, keeping the objects taken.
    EXPECT_EQ(m.m_dicLoadAssetData.at("prefab/hero.u3d").m_assetBundle, nullptr);

    // Once usable, a request is answered at once, each with the object it names.
    std::string again;
    // No frames are run after this call, so the callback has to come before LoadPrefab returns.
    Engine::PrefabLoader::LoadPrefab("Prefab/Sword",
                                     [&](std::shared_ptr<platform::Asset> a, const std::any&) { again = textOf(a); });
    // The bundle pointer is already null here, so the text can only come from the objects kept in
    // the entry. It must be Sword's, although Hero shares that entry.
    EXPECT_EQ(again, "sword");
}

// Runs the whole start-up on encoded bundles: LoadRes reads the list from disk, and the CSV bundle
// must be readable by the time m_bComplete is set.
TEST_F(AssetLoadManagerTest, StartUpFromEncodedBundlesKeepsTheCsvBundle) {
    build(true);
    Engine::LoadResManager::Instance().LoadRes();
    // Set as soon as LoadRes returns, whereas m_bComplete needs frames to pass.
    EXPECT_TRUE(Engine::LoadResManager::Instance().m_bLoadRes);
    ASSERT_TRUE(framesUntil([] { return Engine::LoadResManager::Instance().m_bComplete; }));
    auto& m = AssetLoadManager::Instance();
    // The table is asked for by its file name without the extension: Sound.csv answers to "Sound".
    EXPECT_EQ(m.GetCsvData("Sound"), "UniqueID,AudioType\nclick,2\n");
    // An unknown name gives empty text and an error line, not an exception.
    EXPECT_EQ(m.GetFileData("Nope"), "");
    EXPECT_TRUE(logged(platform::log::Level::Error, "未找到CSV数据: Nope"));
    // The lookup takes the short name, while the dictionary key is the full one with
    // "Assets/AssetBundle/" in front, as the next check shows.
    EXPECT_TRUE(m.HasDicAssetData("Prefab/Hero"));
    // The first of equal names wins.
    EXPECT_EQ(m.m_dicAssetBaseData.at("Assets/AssetBundle/Prefab/Hero").m_strAssetPath, "Prefab/Hero.u3d");
    // After start-up the entries live in m_dicAssetBaseData, and the imported list they came from
    // has been emptied.
    EXPECT_TRUE(m.m_assetImportData.m_assetBaseData.empty());

    std::string hero;
    // The last argument travels as std::any back to the callback. It is built as std::string on
    // purpose: a bare literal would be stored as const char*, and the any_cast to std::string
    // would throw.
    gyro::LoadManager::LoadPrefab(
        "Prefab/Hero",
        [&](std::shared_ptr<platform::Asset> a, const std::any& data) { hero = textOf(a) + std::any_cast<std::string>(data); },
        std::string("!"));
    // The first load of a bundle is answered in a later frame, so the text is still empty straight
    // after the call.
    EXPECT_EQ(hero, "");
    ASSERT_TRUE(framesUntil([&] { return !hero.empty(); }));
    EXPECT_EQ(hero, "hero!");
}

// Start-up has to end in m_bFailed, not hang or report completion, when the list is absent, is no
// JSON, or is valid JSON of the wrong shape, such as the array [1, 2].
TEST_F(AssetLoadManagerTest, StartUpWithoutAReadableListEndsAsAFailure) {
    struct Case {
        const char* name;
        const char* list;  // null: no list file
        const char* logLine;
    };
    for (const Case c : {Case{"missing", nullptr, "cannot be read"}, Case{"not JSON", "{ not json", "is unreadable"},
                         Case{"not an object", "[1, 2]", "is unreadable"}}) {
        SCOPED_TRACE(c.name);
        // Each round is a start-up of its own. The log is cleared as well, because two cases
        // expect the same words and an old line would satisfy the later one.
        reset();
        clearLog();
        build(false);
        const std::string listFile = streaming() + "/AssetbundlesWindow/AssetsTotal.txt";
        // build() has just written a good list, so each case either overwrites that file or
        // deletes it.
        if (c.list)
            writeFile(listFile, c.list);
        else
            std::remove(listFile.c_str());
        Engine::LoadResManager::Instance().LoadRes();
        ASSERT_TRUE(framesUntil([] { return Engine::LoadResManager::Instance().m_bFailed; }));
        EXPECT_FALSE(Engine::LoadResManager::Instance().m_bComplete);
        EXPECT_TRUE(logged(platform::log::Level::Error, c.logLine));
        // With no usable list the manager must not count as initialised.
        EXPECT_FALSE(AssetLoadManager::Instance().m_bDataInit);
    }
}

// A bundle that is listed but has no file must still answer each waiting request exactly once,
// with an entry that holds no object.
TEST_F(AssetLoadManagerTest, MissingBundleFilesAnswerEveryWaitingRequest) {
    build(false);
    auto& m = AssetLoadManager::Instance();
    ASSERT_TRUE(m.ParseAssetList(list.dump()));
    int answered = 0;
    std::vector<bool> hadObject;
    // Three requests are made before a frame runs, so they wait on the same entry.
    for (int i = 0; i < 3; ++i)
        m.LoadAssetObject("Prefab/Broken", [&](AssetLoadData& d) {
            // The callback runs even on failure; a caller learns the outcome by asking the entry
            // for its object and getting null.
            ++answered;
            hadObject.push_back(d.GetObject("Assets/AssetBundle/Prefab/Broken.prefab") != nullptr);
        });
    ASSERT_TRUE(framesUntil([&] { return answered == 3; }));
    EXPECT_EQ(hadObject, std::vector<bool>(3, false));
    EXPECT_TRUE(logged(platform::log::Level::Error, "资源不存在, assetPath = prefab/broken.u3d"));
    const AssetLoadData& e = m.m_dicLoadAssetData.at("prefab/broken.u3d");
    EXPECT_TRUE(e.m_loadFailed);
    // A failed entry stays NotReady and is told apart by m_loadFailed, so the status alone does
    // not say whether a load is pending or has failed.
    EXPECT_EQ(e.m_loadedStatus, AssetStatus::NotReady);
    // Further frames would reveal a callback that stayed queued and was called a second time.
    frames(5);
    EXPECT_EQ(answered, 3);
}

// Two failures at once: the manifest bundle has no file and the fetch itself is refused. Neither
// may leave a request unanswered.
TEST_F(AssetLoadManagerTest, FailedFetchAndMissingManifestAreAnsweredToo) {
    build(false);
    auto& m = AssetLoadManager::Instance();
    ASSERT_TRUE(m.ParseAssetList(list.dump()));
    // Changed after the list is parsed and before the first request, so the manifest is missing
    // when dependencies are looked up.
    m.m_manifestBundleName = "NoManifest";
    m.m_bUseUrlForm = true;
    m.m_localAssetBundlePath = "http://127.0.0.1:1/";  // nothing listens there
    int answered = 0;
    m.LoadAssetObject("Prefab/Hero", [&](AssetLoadData&) { ++answered; });
    m.LoadAssetObject("Prefab/Hero", [&](AssetLoadData&) { ++answered; });
    ASSERT_TRUE(framesUntil([&] { return answered == 2; }));
    EXPECT_TRUE(logged(platform::log::Level::Error, "加载出错！AssetbundlesWindow 文件丢失"));
    EXPECT_TRUE(logged(platform::log::Level::Error, "error: "));
}

// Runs without build(), so no asset list is loaded. It shows which loaders turn to the registered
// resources in that state and what each does when it finds nothing.
TEST_F(AssetLoadManagerTest, LoadersFallBackToBuiltInResources) {
    platform::Resources::registerAsset("Test/BuiltIn", [] { return std::make_shared<platform::TextAsset>("built in"); });
    std::string got;
    gyro::LoadManager::LoadPrefab("Test/BuiltIn", [&](std::shared_ptr<platform::Asset> a, const std::any&) { got = textOf(a); });
    EXPECT_EQ(got, "built in");
    // Emptied so that the text from the first loader cannot pass for the answer of the second.
    got.clear();
    // The audio loader hands over the registered asset whatever its kind; here it is a text asset.
    Engine::AudioClipLoader::LoadAudioClip("Test/BuiltIn",
                                           [&](std::shared_ptr<platform::Asset> a, const std::any&) { got = textOf(a); });
    EXPECT_EQ(got, "built in");
    bool called = false;
    // This LoadPrefab does not use the registered resource: its callback stays silent even after
    // three frames, unlike the one in gyro::LoadManager above.
    Engine::PrefabLoader::LoadPrefab("Test/BuiltIn", [&](std::shared_ptr<platform::Asset>, const std::any&) { called = true; });
    frames(3);
    EXPECT_FALSE(called);
    // An unknown texture does call back, with a null asset, so callers have to test the pointer.
    Engine::PrefabLoader::LoadTexture("Test/NoSuch", [&](std::shared_ptr<platform::Asset> a, const std::any&) { called = !a; });
    EXPECT_TRUE(called);
    EXPECT_TRUE(logged(platform::log::Level::Error, "未找到此IDTest/NoSuch"));
    AssetLoadManager::Instance().LoadAssetObject("Nope", [&](AssetLoadData&) { called = false; });
    // The message shows the name as it is looked up, with the "Assets/AssetBundle/" prefix added.
    EXPECT_TRUE(logged(platform::log::Level::Error, "AssetTotal里未找到此资源:Assets/AssetBundle/Nope"));
}

// A plain TEST, since GetAssetPath is static and needs neither files nor managers.
TEST(AssetLoadPaths, GetAssetPathAddsTheExtensionAndLowerCases) {
    // The extension test is case-sensitive and comes before the lower-casing: "a.U3D" does not end
    // in ".u3d", becomes "a.U3D.u3d" and then "a.u3d.u3d". An empty name still gets the extension.
    const std::pair<std::string, std::string> cases[] = {
        {"Prefab/Hero", "prefab/hero.u3d"}, {"TextData/CSV.u3d", "textdata/csv.u3d"}, {"a.U3D", "a.u3d.u3d"}, {"", ".u3d"}};
    for (const auto& [in, out] : cases) EXPECT_EQ(AssetLoadManager::GetAssetPath(in), out) << in;
}

}  // namespace
}  // namespace asset_tests
