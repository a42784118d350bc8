/*
 * Checks how the settings service loads, validates, saves and announces the settings document. The
 * tests write or change the document, then compare the current values, the file on disk, the
 * logged warnings and the published events. A restart is played by disposing of the service, so
 * that the next Instance() reads the folder afresh. The fixture's listener is attached before a
 * test body runs and collects the settings carried by each change event. A player record stored in
 * the preferences beside the document shows whether settings work disturbs other saved data.
 */
#include <any>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/EventsMgr.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"
#include "services/SettingsService.h"
#include "support/FileSizeLimit.h"
#include "support/GameData.h"

namespace {

using gyro::GameSettings;
using gyro::SettingsService;
namespace fs = std::filesystem;

constexpr const char* kRecord = R"({"UserData":{"Lv":3,"SoundState":false}})";

// Binary mode keeps the bytes exact for comparison, zero bytes included. A file that cannot be
// opened reads as an empty string.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// Replaces what the file held; the temporary stream closes at the end of the statement, so the
// text can be read back at once.
void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// A data folder holding a player record; the settings service starts afresh on it, as after a restart.
class SettingsServiceTest : public testing::Test {
protected:
    SettingsServiceTest() : m_dir(testing_support::freshDataDir("gyro_settings")) {
        SettingsService::Depose();
        platform::Prefs::SetString("SaveData", kRecord);
        // The listener stays a member because the destructor must detach the same one that is
        // attached here. The any_cast throws if the event carries something other than a
        // GameSettings value.
        m_listener =
            Engine::CommonEvent([this](const std::any& data) { m_published.push_back(std::any_cast<GameSettings>(data)); });
        Engine::EventsMgr::Instance().AttachEvent(SettingsService::kChangedEvent, m_listener);
    }
    ~SettingsServiceTest() override {
        // The callback captures the fixture, so it has to leave the shared event manager before
        // the fixture goes.
        Engine::EventsMgr::Instance().DetachEvent(SettingsService::kChangedEvent, m_listener);
        SettingsService::Depose();
        platform::Prefs::close();
        fs::remove_all(m_dir);
    }

    // The tests go on with the reference returned here and do not touch one obtained before the
    // restart.
    SettingsService& restart() {
        SettingsService::Depose();
        return SettingsService::Instance();
    }
    // Built from the fixture's own folder, so it keeps pointing there after a test moves to
    // another data folder.
    fs::path settingsFile() const { return fs::path(m_dir) / SettingsService::kFileName; }
    // The cursor is a lineCount() taken before the step under test, which leaves out earlier
    // messages.
    std::vector<std::string> warningsSince(std::size_t cursor) const {
        std::vector<std::string> out;
        for (const auto& line : platform::log::linesSince(cursor))
            if (line.level == platform::log::Level::Warn) out.push_back(line.text);
        return out;
    }

    std::string m_dir;
    Engine::CommonEvent m_listener{[](const std::any&) {}};
    std::vector<GameSettings> m_published;
};

// A new setting needs a line here, with a value that differs from its default and lies within its
// range. A default would hide that the field is not saved, and a value out of range would be
// altered by change() and fail the comparison.
GameSettings everyFieldChanged() {
    GameSettings s;
    s.musicVolume = 35;
    s.effectsVolume = 0;
    s.steerDegreesPerPixel = 0.6;
    s.keyTurnDegreesPerSecond = 240.0;
    s.bindings = {{"pause", {"key:q", "pad:start"}}};
    s.fullscreen = true;
    s.vsync = false;
    s.frameCap = 0;
    s.showFps = true;
    s.renderScale = 0.75;
    s.dynamicResolution = true;
    s.language = "zh-CN";
    s.reducedMotion = true;
    s.colourIndependentObstacles = true;
    s.highContrastHud = true;
    s.largerText = true;
    s.guideStep = 2;
    return s;
}

TEST_F(SettingsServiceTest, EveryFieldSurvivesARestartAndEachChangeIsPublished) {
    SettingsService& first = SettingsService::Instance();
    EXPECT_EQ(first.current(), GameSettings{});
    EXPECT_FALSE(fs::exists(settingsFile()));  // nothing is written until something changes

    const GameSettings wanted = everyFieldChanged();
    ASSERT_NE(wanted, GameSettings{});
    EXPECT_TRUE(first.change([&](GameSettings& s) { s = wanted; }));
    EXPECT_EQ(first.current(), wanted);
    ASSERT_EQ(m_published.size(), 1u);
    EXPECT_EQ(m_published[0], wanted);

    // The same values again change nothing: no write, no event.
    const auto written = fs::last_write_time(settingsFile());
    // The result says that nothing failed, not that something was written: a change without effect
    // also returns true.
    EXPECT_TRUE(first.change([&](GameSettings& s) { s.musicVolume = wanted.musicVolume; }));
    EXPECT_EQ(m_published.size(), 1u);
    EXPECT_EQ(fs::last_write_time(settingsFile()), written);

    SettingsService& second = restart();
    EXPECT_TRUE(second.hadDocument());
    EXPECT_EQ(second.current(), wanted);
    EXPECT_EQ(platform::Prefs::GetString("SaveData"), kRecord);
}

TEST_F(SettingsServiceTest, ABadDocumentFallsBackFieldByFieldAndLeavesTheRecordAlone) {
    struct Case {
        const char* name;
        std::string text;
        GameSettings expected;
        std::vector<std::string> logged;  // each a part of the one warning
        bool keptAside;
    };
    // The expected values start from the defaults with one field set, because a good field must
    // survive beside bad ones: with musicVolume "loud" and effectsVolume 20, only the 20 is taken.
    GameSettings effects20;
    effects20.effectsVolume = 20;
    GameSettings noVsync;
    noVsync.vsync = false;
    GameSettings hud;
    hud.highContrastHud = true;
    // The first three documents cannot be used at all, so all settings fall back and the text is
    // kept aside; the others lose only their bad fields. The binary text passes its length, 3
    // escaped bytes plus 7 letters making 10, because without it the string would end at the
    // leading zero byte.
    const std::vector<Case> cases = {
        {"truncated", R"({"musicVolume":40,"effectsVol)", GameSettings{}, {"not valid JSON", "every setting"}, true},
        {"not an object", "[1,2]", GameSettings{}, {"expected an object, found array"}, true},
        {"binary", std::string("\x00\xff\x13garbage", 10), GameSettings{}, {"not valid JSON"}, true},
        {"wrong types",
         R"({"musicVolume":"loud","effectsVolume":20,"fullscreen":1,"bindings":{"pause":"q"}})",
         effects20,
         {"musicVolume: expected an integer", "fullscreen: expected true or false", "bindings: expected an array"},
         false},
        {"out of range",
         R"({"musicVolume":250,"effectsVolume":20,"steerDegreesPerPixel":-3,"keyTurnDegreesPerSecond":1e9,)"
         R"("frameCap":75,"language":"fr","guideStep":-1,"renderScale":0.2})",
         effects20,
         {"musicVolume: 250 is outside 0 to 100", "steerDegreesPerPixel: -3 is outside", "keyTurnDegreesPerSecond",
          "frameCap: 75 is not one of", "language: \"fr\" is not offered", "guideStep", "renderScale: 0.2 is outside"},
         false},
        {"unknown keys", R"({"colour":"blue","vsync":false})", noVsync, {"unknown setting \"colour\" ignored"}, false},
        {"a bad binding only", R"({"highContrastHud":true,"bindings":[{"action":7}]})", hud, {"bindings[0].action"}, false},
    };
    const std::string prefsBefore = readFile(platform::Prefs::filePath());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A copy left by an earlier case would satisfy the check for this one, and would take the
        // name that this case's copy should get.
        fs::remove(settingsFile().string() + SettingsService::kUnreadableSuffix);
        writeFile(settingsFile(), c.text);
        // Taken before the restart, since loading the document is what logs the warning.
        const std::size_t cursor = platform::log::lineCount();
        SettingsService& service = restart();
        EXPECT_EQ(service.current(), c.expected);

        const auto warnings = warningsSince(cursor);
        // All problems of one document share a single warning, even the three of the wrong types
        // case. The check must stop the test on failure because warnings[0] is read next.
        ASSERT_EQ(warnings.size(), 1u);
        for (const std::string& part : c.logged) EXPECT_NE(warnings[0].find(part), std::string::npos) << warnings[0];

        // Nothing of the record or the preference file was touched.
        EXPECT_EQ(readFile(platform::Prefs::filePath()), prefsBefore);
        EXPECT_EQ(platform::Prefs::GetString("SaveData"), kRecord);
        // A document that could not be read at all is kept for the player, not overwritten later.
        const fs::path aside = settingsFile().string() + SettingsService::kUnreadableSuffix;
        EXPECT_EQ(fs::exists(aside), c.keptAside);
        if (c.keptAside) {
            EXPECT_EQ(readFile(aside), c.text);
        }
        // Loading a document is not a change, so no event goes out even when fields fall back.
        EXPECT_TRUE(m_published.empty());
    }
}

TEST_F(SettingsServiceTest, ASecondUnreadableDocumentKeepsTheFirstOneKeptAside) {
    const std::string first = R"({"musicVolume":40,"effects)", second = "[]";
    const std::string kept = settingsFile().string() + SettingsService::kUnreadableSuffix;
    // The first text is cut off and the second is valid JSON but not an object; both count as
    // unreadable. The first takes the plain suffix and the second gets "-2" after it.
    for (const std::string& text : {first, second}) {
        writeFile(settingsFile(), text);
        EXPECT_EQ(restart().current(), GameSettings{});
    }
    EXPECT_EQ(readFile(kept), first) << "the first document is not replaced";
    EXPECT_EQ(readFile(kept + "-2"), second);
}

TEST_F(SettingsServiceTest, AChangeIsClampedOrRefusedValueByValue) {
    SettingsService& service = SettingsService::Instance();
    ASSERT_TRUE(service.change([](GameSettings& s) { s.frameCap = 144; }));
    const std::size_t cursor = platform::log::lineCount();
    // Numbers beyond a limit are moved to it: 150 becomes 100 and -4 becomes 0. NaN has no nearest
    // limit, and 75 and "fr" are not among the choices, so those fields keep their previous
    // values. A document on disk is treated differently: there a number out of range falls back to
    // the default.
    service.change([](GameSettings& s) {
        s.musicVolume = 150;
        s.effectsVolume = -4;
        s.steerDegreesPerPixel = 9.0;
        s.keyTurnDegreesPerSecond = std::nan("");
        s.frameCap = 75;
        s.language = "fr";
        s.largerText = true;
        s.renderScale = 4.0;
    });
    GameSettings expected;
    expected.musicVolume = 100;
    expected.effectsVolume = 0;
    expected.steerDegreesPerPixel = GameSettings::kMaxSteer;
    expected.renderScale = GameSettings::kMaxRenderScale;
    expected.frameCap = 144;  // not offered: the previous choice stays
    expected.largerText = true;
    EXPECT_EQ(service.current(), expected);
    const auto warnings = warningsSince(cursor);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("frameCap: 75"), std::string::npos) << warnings[0];
    // The corrected values are what was saved, so a restart finds the same ones.
    EXPECT_EQ(restart().current(), expected);
}

TEST_F(SettingsServiceTest, AFailedWriteKeepsThePreviousDocument) {
    SettingsService& service = SettingsService::Instance();
    ASSERT_TRUE(service.change([](GameSettings& s) { s.musicVolume = 10; }));
    const std::string before = readFile(settingsFile());
    {
        // The limit ends with this block, so the checks after it run without it.
        testing_support::FileSizeLimit limit(64);  // smaller than the document
        EXPECT_FALSE(service.change([](GameSettings& s) { s.musicVolume = 90; }));
    }
    EXPECT_EQ(readFile(settingsFile()), before);
    // The game still follows the choice for this session.
    EXPECT_EQ(service.current().musicVolume, 90);
    // The change that could not be saved is published too, so listeners follow the 90. The restart
    // below returns to 10, the last value that reached the disk.
    ASSERT_EQ(m_published.size(), 2u);
    EXPECT_EQ(restart().current().musicVolume, 10);
}

TEST_F(SettingsServiceTest, AnotherDataFolderHasItsOwnSettings) {
    SettingsService& service = SettingsService::Instance();
    ASSERT_TRUE(service.change([](GameSettings& s) { s.showFps = true; }));
    // Making the folder also switches to it. The same service then answers with the new folder's
    // settings, without a restart, so showFps is off again.
    const std::string other = testing_support::freshDataDir("gyro_settings_other");
    EXPECT_FALSE(service.current().showFps);
    ASSERT_TRUE(service.change([](GameSettings& s) { s.vsync = false; }));
    EXPECT_TRUE(fs::exists(fs::path(other) / SettingsService::kFileName));
    // The second change must go only to the new folder's document.
    EXPECT_EQ(readFile(settingsFile()).find("\"vsync\":false"), std::string::npos);
    // The fixture removes only its own folder, so this one is removed here.
    fs::remove_all(other);
}

TEST_F(SettingsServiceTest, TheGuideProgressOfTheOldPreferenceIsTakenOnlyWithoutADocument) {
    // With neither a document nor the old preference the step is 0, and starting up alone creates
    // no file.
    EXPECT_EQ(restart().current().guideStep, 0);
    EXPECT_FALSE(fs::exists(settingsFile()));
    platform::Prefs::SetInt(GameSettings::kLegacyGuideStepKey, 2);
    EXPECT_EQ(restart().current().guideStep, 2);
    EXPECT_TRUE(fs::exists(settingsFile())) << "taken once: the document holds it from now on";

    SettingsService::Instance().change([](GameSettings& s) { s.guideStep = 1; });
    EXPECT_EQ(restart().current().guideStep, 1);  // the document wins from now on
    // The old preference is read but not altered: it still says 2 while the document says 1.
    EXPECT_EQ(platform::Prefs::GetInt(GameSettings::kLegacyGuideStepKey), 2);
}

}  // namespace
