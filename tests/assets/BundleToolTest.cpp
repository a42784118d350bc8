// Bundles made by the real tool, read back by the platform bundle reader.
#include <filesystem>

#include <gtest/gtest.h>

#include "assets/AssetFixture.h"
#include "assets/SystemManager.h"
#include "platform/bundle/AssetBundle.h"
#include "platform/bundle/AssetBundleManifest.h"
#include "platform/render/PngWriter.h"
#include "platform/render/Texture.h"
#include "platform/resources/Resources.h"

namespace asset_tests {
namespace {

// Fixture that describes three bundles and a manifest. Building is left to each test, because they
// differ in output folder and encoding.
class BundleToolTest : public AssetFixture {
protected:
    void SetUp() override {
        // This file lies in a subfolder and has no "name" in bundles.json; "main" refers to it as
        // "Sound", its file name without folder and extension.
        writeFile(root() + "/src/csv/Sound.csv", "UniqueID,ResourcePath\n1,Audio/a\n");
        writeFile(root() + "/src/hero.txt", "hero text");
        writeFile(root() + "/src/bundles.json", R"({
          "manifest": "AssetbundlesWindow",
          "bundles": [
            {"name": "textdata/csv.u3d", "main": "Sound", "assets": [{"file": "csv/Sound.csv"}]},
            {"name": "shared/base.u3d", "assets": [{"name": "base", "file": "hero.txt"}]},
            {"name": "prefab/hero.u3d", "main": "Hero", "dependencies": ["shared/base.u3d"],
             "assets": [{"name": "Hero", "path": "Test/BundleHero"}, {"name": "note", "file": "hero.txt"}]}
          ]})");
    }
};

TEST_F(BundleToolTest, BuildsBundlesAndManifestThatReadBack) {
    // The Hero asset is described by a resource path, not a file, so the resource has to be
    // registered before the tool runs.
    platform::Resources::registerAsset("Test/BundleHero", [] { return std::make_shared<platform::TextAsset>("hero prefab"); });
    const auto run = runBundleTool(root() + "/src", root() + "/out", false);
    ASSERT_EQ(run.exitCode, 0) << run.err;

    auto csv = platform::AssetBundle::loadFromFile(root() + "/out/textdata/csv.u3d");
    ASSERT_TRUE(csv);
    // The main asset comes back as a base pointer; the cast also checks that a .csv file was
    // packed as text.
    auto main = std::dynamic_pointer_cast<platform::TextAsset>(csv->mainAsset());
    ASSERT_TRUE(main);
    EXPECT_EQ(main->text(), "UniqueID,ResourcePath\n1,Audio/a\n");

    auto hero = platform::AssetBundle::loadFromFile(root() + "/out/prefab/hero.u3d");
    ASSERT_TRUE(hero);
    auto resource = hero->loadAsset<platform::TextAsset>("Hero");
    ASSERT_TRUE(resource);
    EXPECT_EQ(resource->text(), "hero prefab");
    EXPECT_EQ(hero->loadAsset<platform::TextAsset>("note")->text(), "hero text");
    // An unknown name gives null, not an exception.
    EXPECT_EQ(hero->loadAsset("missing"), nullptr);

    // The manifest is itself a bundle, written under the name given in bundles.json, with no
    // extension.
    auto manifestBundle = platform::AssetBundle::loadFromFile(root() + "/out/AssetbundlesWindow");
    ASSERT_TRUE(manifestBundle);
    auto manifest = manifestBundle->loadAsset<platform::AssetBundleManifest>("AssetBundleManifest");
    ASSERT_TRUE(manifest);
    EXPECT_EQ(manifest->getAllDependencies("prefab/hero.u3d"), std::vector<std::string>{"shared/base.u3d"});
    // A bundle that declares no dependencies gives an empty list.
    EXPECT_TRUE(manifest->getAllDependencies("textdata/csv.u3d").empty());
}

// Builds the same sources twice and compares the files byte by byte: marker, length, changed
// content, and the way back.
TEST_F(BundleToolTest, EncryptedBundlesCarryTheMarkerAndDecodeToThePlainBundle) {
    ASSERT_EQ(runBundleTool(root() + "/src", root() + "/plain", false).exitCode, 0);
    ASSERT_EQ(runBundleTool(root() + "/src", root() + "/enc", true).exitCode, 0);
    const std::string plain = readFile(root() + "/plain/prefab/hero.u3d");
    const std::string enc = readFile(root() + "/enc/prefab/hero.u3d");
    ASSERT_EQ(enc.substr(0, 4), "VOXR");
    // The four marker bytes are the whole growth, so the encoding keeps the length of the content.
    EXPECT_EQ(enc.size(), plain.size() + 4);
    EXPECT_NE(enc.substr(4), plain);
    // The input still carries its marker; decoding removes it, since the result must equal the
    // plain file exactly.
    const Engine::Bytes decoded = Engine::SystemManager::DecryptBundleFile(Engine::Bytes(enc.begin(), enc.end()));
    EXPECT_EQ(std::string(decoded.begin(), decoded.end()), plain);
    // The manifest is read straight from its file, so it is never encoded.
    EXPECT_EQ(readFile(root() + "/enc/AssetbundlesWindow").substr(0, 4), "GYBN");
}

// The first three descriptions point outside the source or output folder; the last two have a
// wrong type and an absent file. All must end with exit code 1 and a message.
TEST_F(BundleToolTest, RefusesNamesThatLeaveTheFolders) {
    const char* cases[] = {
        R"({"bundles": [{"name": "../escape.u3d", "assets": []}]})",
        R"({"bundles": [{"name": "/abs.u3d", "assets": []}]})",
        R"({"bundles": [{"name": "ok.u3d", "assets": [{"file": "../../etc/passwd"}]}]})",
        R"({"bundles": "not a list"})",
        R"({"bundles": [{"name": "ok.u3d", "assets": [{"file": "missing.txt"}]}]})",
    };
    for (const char* c : cases) {
        // Each round overwrites the same description, so one case is in force at a time.
        writeFile(root() + "/bad/bundles.json", c);
        const auto run = runBundleTool(root() + "/bad", root() + "/badout", false);
        EXPECT_EQ(run.exitCode, 1) << c;
        EXPECT_NE(run.err.find("gyrotube-bundle:"), std::string::npos) << c;
    }
    // From root()/badout the name "../escape.u3d" would land exactly here.
    EXPECT_FALSE(std::filesystem::exists(root() + "/escape.u3d"));
    EXPECT_FALSE(std::filesystem::exists("/abs.u3d"));
}

// Damage of any of these kinds must give a null bundle and an error line.
TEST_F(BundleToolTest, DamagedBundlesAreRefusedWithALine) {
    ASSERT_EQ(runBundleTool(root() + "/src", root() + "/out", false).exitCode, 0);
    const std::string good = readFile(root() + "/out/prefab/hero.u3d");
    // In order: no bytes, the marker alone, the last 3 bytes cut off, a wrong marker, and bytes 4
    // to 7 replaced. The explicit length 4 is needed because a C string would end at its first
    // zero.
    const std::string cases[] = {"", "GYBN", good.substr(0, good.size() - 3), "XXXX" + good.substr(4),
                                 good.substr(0, 4) + std::string("\x09\0\0\0", 4) + good.substr(8)};
    for (const auto& bytes : cases) {
        // Cleared so that each case has to produce its own line. The name passed to
        // loadFromMemory, "damaged", is what appears in the message.
        clearLog();
        EXPECT_EQ(platform::AssetBundle::loadFromMemory(bytes, "damaged"), nullptr);
        EXPECT_TRUE(logged(platform::log::Level::Error, "Bundle damaged")) << bytes.size();
    }
}

// The PNG stores its top row first and the texture counts rows from the bottom, so the rows must
// be swapped exactly once on the way.
TEST_F(BundleToolTest, PicturesBecomeTexturesWithTheirBottomRowFirst) {
    // 1x2 picture: top row red, bottom row blue.
    writeFile(root() + "/pic/junk.png", "not a png");
    // Eight bytes for two pixels of four channels: red for the top row, then blue for the bottom
    // one.
    ASSERT_TRUE(platform::writePng(root() + "/pic/p.png", 1, 2, {255, 0, 0, 255, 0, 0, 255, 255}));
    writeFile(root() + "/pic/bundles.json", R"({"bundles": [{"name": "tex.u3d", "main": "p",
        "assets": [{"file": "p.png", "kind": "png"}, {"file": "junk.png", "kind": "png"}]}]})");
    // The build succeeds although junk.png is no picture; that shows later as a null asset and an
    // error line, while the good picture stays usable.
    ASSERT_EQ(runBundleTool(root() + "/pic", root() + "/picout", false).exitCode, 0);
    auto bundle = platform::AssetBundle::loadFromFile(root() + "/picout/tex.u3d");
    ASSERT_TRUE(bundle);
    auto tex = std::dynamic_pointer_cast<platform::Texture>(bundle->mainAsset());
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->size(), glm::ivec2(1, 2));
    // Row 0 is the bottom one, hence blue.
    EXPECT_EQ(tex->pixel(0, 0), (platform::Texture::Rgba8{0, 0, 255, 255}));
    EXPECT_EQ(tex->pixel(0, 1), (platform::Texture::Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(bundle->loadAsset("junk"), nullptr);
    EXPECT_TRUE(logged(platform::log::Level::Error, "is not a PNG"));
}

// Works on a manifest built in memory, with a shared dependency and a loop, both of which a
// careless walk would repeat.
TEST(ManifestOrder, DependenciesComeBeforeTheBundlesThatNeedThemEachOnce) {
    platform::AssetBundleManifest m({{"top", {"mid", "shared"}},
                                     {"mid", {"shared", "leaf"}},
                                     {"shared", {"leaf"}},
                                     {"loopA", {"loopB"}},
                                     {"loopB", {"loopA"}}});
    // Top names mid first, mid needs shared, and shared needs leaf, so the order is leaf, shared,
    // mid. Top's own mention of shared and mid's of leaf add nothing more.
    EXPECT_EQ(m.getAllDependencies("top"), (std::vector<std::string>{"leaf", "shared", "mid"}));
    // The walk from loopA reaches loopB and meets loopA again, where it stops; a bundle is not
    // listed among its own dependencies.
    EXPECT_EQ(m.getAllDependencies("loopA"), std::vector<std::string>{"loopB"});
    EXPECT_TRUE(m.getAllDependencies("unknown").empty());
    // The order must survive being written out and parsed.
    auto back = platform::AssetBundleManifest::parse(m.serialize());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->getAllDependencies("top"), m.getAllDependencies("top"));
}

}  // namespace
}  // namespace asset_tests
