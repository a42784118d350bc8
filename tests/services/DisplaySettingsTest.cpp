// The display settings reach what shows the game at start and at once on each change; the
// command line wins for the session; nothing is set again that did not change.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "platform/prefs/Prefs.h"
#include "services/DisplaySettings.h"
#include "services/SettingsService.h"
#include "support/GameData.h"

namespace {

using gyro::DisplaySettings;
using gyro::GameSettings;
using gyro::SettingsService;

// Each test runs in its own data folder, with the settings service disposed before and after it.
// The recorder appends to `calls` and the tests compare that list whole, so a missing, extra or
// reordered call fails.
class DisplaySettingsTest : public testing::Test {
protected:
    DisplaySettingsTest() : m_dir(testing_support::freshDataDir("gyro_display")) { SettingsService::Depose(); }
    ~DisplaySettingsTest() override {
        SettingsService::Depose();
        platform::Prefs::close();
        std::filesystem::remove_all(m_dir);
    }

    // The callbacks capture the fixture, so a DisplaySettings holding them must not outlive it;
    // the tests keep it as a local of the test body.
    DisplaySettings::Target recorder() {
        DisplaySettings::Target t;
        t.fullscreen = [this](bool on) { calls.push_back(std::string("fullscreen ") + (on ? "on" : "off")); };
        t.vsync = [this](bool on) { calls.push_back(std::string("vsync ") + (on ? "on" : "off")); };
        t.frameRate = [this](int fps) { calls.push_back("rate " + std::to_string(fps)); };
        t.showFps = [this](bool on) { calls.push_back(std::string("fps ") + (on ? "shown" : "hidden")); };
        // fmt prints the shortest form of a double, so 0.8 gives "scale 0.8" where std::to_string
        // would give "scale 0.800000".
        t.renderScale = [this](double scale) { calls.push_back(fmt::format("scale {}", scale)); };
        t.dynamicResolution = [this](bool on) { calls.push_back(std::string("dynamic ") + (on ? "on" : "off")); };
        return t;
    }
    // The log is emptied first, so afterwards it holds only what this edit caused.
    void change(const std::function<void(GameSettings&)>& edit) {
        calls.clear();
        SettingsService::Instance().change(edit);
    }

    std::string m_dir;
    std::vector<std::string> calls;
};

using Calls = std::vector<std::string>;

TEST_F(DisplaySettingsTest, TheStoredSettingsApplyAtStartAndEachChangeAtOnce) {
    SettingsService::Instance().change([](GameSettings& s) {
        s.frameCap = 144;
        s.showFps = true;
        s.fullscreen = true;
        s.renderScale = 0.8;
    });
    SettingsService::Depose();  // a restart
    const DisplaySettings display(recorder(), {});
    // Full screen and vsync are already as the window was opened.
    EXPECT_EQ(calls, (Calls{"rate 144", "fps shown", "scale 0.8", "dynamic off"}));

    struct Step {
        std::function<void(GameSettings&)> edit;
        Calls expected;
    };
    // The steps build on each other with one display alive throughout: "fullscreen off" is a
    // change only because full screen was stored before the start. The music volume step expects
    // no call, since a change of an unrelated setting must not repeat the display ones.
    const std::vector<Step> steps = {
        {[](GameSettings& s) { s.frameCap = 0; }, {"rate 0"}},
        {[](GameSettings& s) { s.vsync = false; }, {"vsync off"}},
        {[](GameSettings& s) { s.fullscreen = false; }, {"fullscreen off"}},
        {[](GameSettings& s) { s.showFps = false; }, {"fps hidden"}},
        {[](GameSettings& s) { s.musicVolume = 20; }, {}},
        {[](GameSettings& s) { s.dynamicResolution = true; }, {"dynamic on"}},
        {[](GameSettings& s) { s.renderScale = 0.6; }, {"scale 0.6"}},
        {[](GameSettings& s) {
             // The edit sets the frame cap first, yet the vsync call is expected first: the order
             // of calls does not follow the order of the edit.
             s.frameCap = 120;
             s.vsync = true;
         },
         {"vsync on", "rate 120"}},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE(i);
        change(steps[i].edit);
        EXPECT_EQ(calls, steps[i].expected);
    }
}

TEST_F(DisplaySettingsTest, TheCommandLineWinsOverTheFrameCapAndTheReadoutSwitch) {
    // The four overrides come out in the first calls as rate 20, readout shown, scale 0.7 and
    // dynamic resolution on, whatever is stored.
    const DisplaySettings display(recorder(), {20, true, 0.7, true});
    EXPECT_EQ(calls, (Calls{"rate 20", "fps shown", "scale 0.7", "dynamic on"}));
    change([](GameSettings& s) {
        s.frameCap = 144;
        s.showFps = true;
        s.renderScale = 0.9;
        s.dynamicResolution = true;
    });
    EXPECT_TRUE(calls.empty());
    // The edit before this one moved both switches to the value the command line already holds,
    // which cannot show who wins. Switching them off here does.
    change([](GameSettings& s) {
        s.showFps = false;
        s.dynamicResolution = false;
    });
    EXPECT_TRUE(calls.empty());
    // Full screen has no override here, so its change still gets through.
    change([](GameSettings& s) { s.fullscreen = true; });
    EXPECT_EQ(calls, (Calls{"fullscreen on"}));
}

TEST_F(DisplaySettingsTest, WithoutAWindowOnlyTheReadoutIsSetAndNothingElseIsAskedFor) {
    // Only the readout callback is set. The edit below also changes full screen, vsync and the
    // frame cap, so DisplaySettings has to cope with callbacks that were left unset.
    DisplaySettings::Target t;
    t.showFps = [this](bool on) { calls.push_back(std::string("fps ") + (on ? "shown" : "hidden")); };
    const DisplaySettings display(t, {});
    EXPECT_EQ(calls, (Calls{"fps hidden"}));
    change([](GameSettings& s) {
        s.fullscreen = true;
        s.vsync = false;
        s.frameCap = 0;
        s.showFps = true;
    });
    EXPECT_EQ(calls, (Calls{"fps shown"}));
}

}  // namespace
