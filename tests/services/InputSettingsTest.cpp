// The key bindings of the settings document reach the input actions: at start-up from the
// document on disk (a damaged bindings field falls back, bad names are dropped, each with a log
// line, once), and on every change.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "services/InputSettings.h"
#include "services/SettingsService.h"
#include "support/GameData.h"
#include "support/TestWorld.h"

namespace {

using gyro::InputSettings;
using gyro::SettingsService;
using platform::Action;
using platform::InputEvent;
using platform::KeyCode;
namespace fs = std::filesystem;

// Ties together the document on disk, the settings service that reads it and InputSettings, which
// passes the bindings on. The tests judge the result from outside, by pressing keys and noting
// which of them pause.
class InputSettingsTest : public testing_support::TestWorld {
protected:
    InputSettingsTest() : m_dir(testing_support::freshDataDir("gyro_input_settings")) {}
    ~InputSettingsTest() override {
        SettingsService::Depose();
        platform::Prefs::close();
        fs::remove_all(m_dir);
    }

    // A start on a data folder holding this settings document.
    void startWith(const std::string& document) {
        // The temporary stream closes at the end of this statement, so the whole document is on
        // disk before the service reads it.
        std::ofstream(fs::path(m_dir) / SettingsService::kFileName, std::ios::binary) << document;
        // A service still alive would go on holding the previous document's values; after this,
        // the Instance() call below starts from the new file.
        SettingsService::Depose();
        InputSettings::Instance().apply(SettingsService::Instance().current());
    }
    // Which of these keys, each pressed alone, pauses.
    std::string pausingKeys(const std::vector<std::pair<KeyCode, char>>& keys) {
        // The result lists names in the order of `keys`, not of the bindings. Each key is released
        // and a frame run before the next goes down, so two keys are not held together and each
        // press counts as new.
        std::string out;
        platform::Input& in = world.service<platform::Input>();
        for (const auto& [key, name] : keys) {
            in.scripted().queue(InputEvent::keyDown(key));
            frames(1);
            if (in.actionPressed(Action::Pause)) out += name;
            in.scripted().queue(InputEvent::keyUp(key));
            frames(1);
        }
        return out;
    }
    // Counts the warnings since the last clearLog(), so a test can ask for exactly one and notice
    // a repeated message.
    std::size_t warnings(const std::string& fragment) const {
        std::size_t n = 0;
        for (const auto& line : logLines())
            if (line.level == platform::log::Level::Warn && line.text.find(fragment) != std::string::npos) ++n;
        return n;
    }

    std::string m_dir;
};

TEST_F(InputSettingsTest, TheDocumentOnDiskIsAppliedAtStartWithItsBadPartsDropped) {
    struct Case {
        const char* name;
        const char* document;
        const char* pausing;  // of P, Z, X
        std::vector<const char*> logged;
    };
    // A valid entry replaces the default: with pause on key:z alone, P no longer pauses. In the
    // second case the 'jump' entry is dropped, and X pauses only because the pause entry lists it
    // too. A field of the wrong shape leaves the default P.
    const std::vector<Case> cases = {
        {"rebound", R"({"bindings":[{"action":"pause","inputs":["key:z"]}]})", "Z", {}},
        {"bad names dropped, the rest kept",
         R"({"bindings":[{"action":"jump","inputs":["key:x"]},{"action":"pause","inputs":["key:nope","key:z","key:x"]}]})",
         "ZX",
         {"unknown action 'jump'", "unknown input 'key:nope'"}},
        {"a bindings field of the wrong type", R"({"musicVolume":40,"bindings":{"pause":"z"}})", "P", {"bindings"}},
        {"an entry of the wrong shape", R"({"bindings":[{"action":"pause","inputs":"key:z"}]})", "P", {"bindings"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clearLog();
        startWith(c.document);
        EXPECT_EQ(pausingKeys({{KeyCode::P, 'P'}, {KeyCode::Z, 'Z'}, {KeyCode::X, 'X'}}), c.pausing);
        for (const char* line : c.logged) EXPECT_EQ(warnings(line), 1u) << line;
        // Another setting changed: the same bindings are applied again without a word.
        clearLog();
        SettingsService::Instance().change([](gyro::GameSettings& s) { s.musicVolume = 7; });
        // The log must be empty at all levels, not just free of warnings.
        EXPECT_TRUE(logLines().empty());
        EXPECT_EQ(pausingKeys({{KeyCode::P, 'P'}, {KeyCode::Z, 'Z'}, {KeyCode::X, 'X'}}), c.pausing);
    }
}

TEST_F(InputSettingsTest, AChangeOfTheBindingsAppliesAtOnce) {
    startWith("{}");
    platform::KeyBindings kb;
    // X is added beside the default key rather than replacing it, hence "PX" below. The index is
    // dereferenced unchecked, so "pause" must be a known action name.
    ASSERT_TRUE(kb.bind(*platform::KeyBindings::indexOf("pause"), platform::KeyBindings::Trigger::key(KeyCode::X), true));
    // The test does not call apply() again; store() alone has to bring the new binding to the
    // input.
    InputSettings::store(kb);
    EXPECT_EQ(pausingKeys({{KeyCode::P, 'P'}, {KeyCode::Z, 'Z'}, {KeyCode::X, 'X'}}), "PX");
    InputSettings::store(platform::KeyBindings());
    EXPECT_EQ(pausingKeys({{KeyCode::P, 'P'}, {KeyCode::Z, 'Z'}, {KeyCode::X, 'X'}}), "P");
    // Default bindings are stored as an empty list, not spelled out as P.
    EXPECT_TRUE(SettingsService::Instance().current().bindings.empty());
}

}  // namespace
