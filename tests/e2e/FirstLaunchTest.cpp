// A new player's first launch through the real binary: the loading screen, the start-up
// advert (which unlocks the advert ball), the menu, and the settings switched off and saved
// at once; a second start reads them back.

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/prefs/PrefStore.h"
#include "support/Process.h"

using testing_support::answerLines;
using testing_support::runProcess;
using testing_support::TempDir;
using Json = nlohmann::ordered_json;

namespace {
namespace first_launch {

// dump() without an indent writes no line breaks and escapes those inside strings, so each command
// fills exactly one line, as a driver that reads line by line needs.
std::string script(const std::vector<Json>& lines) {
    std::string out;
    for (const auto& l : lines) out += l.dump() + "\n";
    return out;
}

// Every answer is expected to be ok, except those of the lines listed in `refused`.
std::vector<Json> drive(const std::string& dir, const std::vector<Json>& lines, bool guide = true,
                        const std::vector<std::size_t>& refused = {}) {
    // The caller owns the data folder, so a test can start a second process on the same one and
    // see what the first left there.
    std::vector<std::string> args{"--headless", "--data-dir", dir, "--script", "-"};
    if (!guide) args.push_back("--no-guide");
    auto result = runProcess(GYRO_EXE, args, script(lines));
    EXPECT_EQ(result.exitCode, 0) << result.err;
    auto answers = answerLines(result.out);
    EXPECT_EQ(answers.size(), lines.size()) << result.out << result.err;
    // A size mismatch above does not stop the function, so the loop is bounded by both sizes and
    // still reports the lines that were answered.
    for (std::size_t i = 0; i < answers.size() && i < lines.size(); ++i) {
        // The check works both ways: a line listed in `refused` that is answered ok fails the test
        // just as an unlisted one that is refused.
        const bool expectOk = std::find(refused.begin(), refused.end(), i) == refused.end();
        EXPECT_EQ(answers[i]["ok"], expectOk) << lines[i].dump() << " -> " << answers[i].dump();
    }
    return answers;
}

Json advance(double seconds) { return {{"cmd", "advance"}, {"seconds", seconds}}; }
Json scene() { return {{"cmd", "scene"}}; }
Json get(const std::string& path, const std::string& prop) { return {{"cmd", "get"}, {"path", path}, {"prop", prop}}; }
Json click(const std::string& path) { return {{"cmd", "click"}, {"path", path}}; }
// With no value given the command only reads the preference, so it can be placed between two steps
// without changing what is saved.
Json saved() { return {{"cmd", "pref"}, {"key", "SaveData"}}; }
Json record() { return {{"cmd", "record"}}; }

// Takes the answer to saved(). The preference holds the document as text inside the JSON answer,
// so it is parsed a second time before UserData is taken out. The result is null when nothing has
// been saved yet.
Json savedRecord(const Json& prefAnswer) {
    if (!prefAnswer["value"].is_string()) return nullptr;
    return Json::parse(prefAnswer["value"].get<std::string>())["UserData"];
}

// Index of the advert ball in the record's BallABuyTp.
constexpr int kAdvertBall = 19;

// The looks at 0.5 + 4.4 = 4.9 s and 4.9 + 0.3 = 5.2 s lie on either side of the change to the
// menu. A change in the length of the loading screen or the advert can therefore break the test
// from both directions.
TEST(FirstLaunch, LoadingScreenThenTheMenuAfterTheStartUpAdvert) {
    TempDir data;
    const auto a = drive(data.path(), {
                                          advance(0.5), scene(), get("mSlider", "value"),  // 0
                                          advance(4.4), scene(), saved(),                  // 3: 4.9 s
                                          advance(0.3), scene(), record(), saved(),        // 6: 5.2 s
                                      });
    ASSERT_EQ(a.size(), 10u);
    EXPECT_EQ(a[1]["scene"], "StartView");
    EXPECT_GT(a[2]["value"].get<double>(), 0.0);
    EXPECT_EQ(a[4]["scene"], "StartView") << "the menu waits for the advert";
    EXPECT_TRUE(a[5]["value"].is_null()) << "nothing is saved while loading";
    EXPECT_EQ(a[7]["scene"], "MainMenuView");
    EXPECT_EQ(a[8]["value"]["BallABuyTp"][kAdvertBall], 1) << "the watched advert unlocks its ball";
    // The next ball is still locked, so a record filled with ones would not pass.
    EXPECT_EQ(a[8]["value"]["BallABuyTp"][kAdvertBall + 1], 0);

    // The unlock outlives the process.
    const auto b = drive(data.path(), {record()});
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(b[0]["value"]["BallABuyTp"][kAdvertBall], 1);
}

// One session walks through both steps of the guidance: the menu's, ended by tapping the start
// button, and the run's, ended by a touch in the swipe area. A second process on the same folder
// then checks that neither comes back.
TEST(FirstLaunch, TheGuidanceLeadsByTapsIntoTheFirstRunAndIsShownOnce) {
    TempDir fresh;
    const auto a = drive(fresh.path(),
                         {
                             advance(5.5),
                             scene(),
                             get("Canvas/m_guide", "activeInHierarchy"),  // 0
                             click("clickShop"),                          // 3: held back by the overlay
                             click("clickStartGame"),
                             advance(1.0),
                             scene(),                                     // 4: the tap in the cut-out
                             get("Canvas/m_guide", "activeInHierarchy"),  // 7: the run's step
                             click("Canvas/TouchArea"),
                             advance(0.2),                                // 8: a tap in the swipe area
                             get("Canvas/m_guide", "activeInHierarchy"),  // 10
                             {{"cmd", "menu"}},
                             advance(1.0),
                             get("Canvas/m_guide", "activeInHierarchy"),  // 11
                             click("clickSysSet"),
                             advance(0.5),
                             get("m_sysSetView", "activeInHierarchy"),  // 14
                         },
                         true, {3});
    ASSERT_EQ(a.size(), 17u);
    EXPECT_EQ(a[1]["scene"], "MainMenuView");
    EXPECT_EQ(a[2]["value"], true) << "the menu is dimmed around the start button";
    // The error must name the overlay, which shows that the press was refused because m_guide lay
    // in its way and not because the shop button could not be found.
    EXPECT_NE(a[3]["error"].get<std::string>().find("m_guide"), std::string::npos) << a[3].dump();
    // The start button was pressed under the same overlay and did start the run, so presses inside
    // the cut-out get through.
    EXPECT_EQ(a[6]["scene"], "MainView");
    EXPECT_EQ(a[7]["value"], true) << "the first run shows the swipe area";
    EXPECT_EQ(a[10]["value"], false) << "a touch there completes the guidance";
    EXPECT_EQ(a[13]["value"], false) << "back on the menu it is not shown again";
    EXPECT_EQ(a[16]["value"], true) << "the whole menu can be used";

    // Remembered: the next start shows no guidance, in the menu nor in a run.
    const auto b = drive(fresh.path(), {advance(5.5), get("Canvas/m_guide", "activeInHierarchy"), click("clickStartGame"),
                                        advance(1.0), get("Canvas/m_guide", "activeInHierarchy")});
    ASSERT_EQ(b.size(), 5u);
    EXPECT_EQ(b[1]["value"], false);
    EXPECT_EQ(b[4]["value"], false);
}

// The guidance's progress used to be the preference "GuideStep": a player who went through it
// then is not shown it again, and from then on the settings document holds it.
TEST(FirstLaunch, AGuideFinishedUnderTheOldPreferenceIsNotShownAgain) {
    struct Case {
        // The number stored under the old preference: 2 when both steps were done, 1 when only the
        // menu's step was.
        int oldStep;
        // Whether the overlay is expected in the menu and, after the start button, in the run.
        bool menuStep, runStep;
    };
    for (const Case& c : {Case{2, false, false}, Case{1, false, true}}) {
        SCOPED_TRACE(c.oldStep);
        TempDir data;
        // Written before the game starts, so the process finds the folder as an earlier player
        // would have left it. The store is a temporary and is gone before the game opens the same
        // folder.
        platform::PrefStore(data.path()).setInt("GuideStep", c.oldStep);
        const auto a = drive(data.path(), {advance(5.5),
                                           get("Canvas/m_guide", "activeInHierarchy"),
                                           click("clickStartGame"),
                                           advance(1.0),
                                           get("Canvas/m_guide", "activeInHierarchy"),
                                           {{"cmd", "settings"}}});
        ASSERT_EQ(a.size(), 6u);
        EXPECT_EQ(a[1]["value"], c.menuStep);
        EXPECT_EQ(a[4]["value"], c.runStep);
        // The step does not move on during the session: with 2 there is nothing left to do, and
        // with 1 the run's step is shown but never touched.
        EXPECT_EQ(a[5]["value"]["guideStep"], c.oldStep);
        // The answer above could come from memory alone, so the file itself is looked for as well.
        std::ifstream doc(data.path() + "/settings.json");
        EXPECT_TRUE(doc.good()) << "the progress is in the settings document";
    }
}

// The two steps are remembered separately. Pressing start completes the menu's step, but going
// back to the menu without touching the swipe area leaves the run's step open, so the second run
// shows it again.
TEST(FirstLaunch, LeavingTheFirstRunUntouchedShowsItsStepAgainNextTime) {
    TempDir fresh;
    const auto a = drive(fresh.path(), {advance(5.5),
                                        click("clickStartGame"),
                                        advance(1.0),
                                        {{"cmd", "menu"}},
                                        advance(1.0),
                                        get("Canvas/m_guide", "activeInHierarchy"),
                                        click("clickStartGame"),
                                        advance(1.0),
                                        get("Canvas/m_guide", "activeInHierarchy")});
    ASSERT_EQ(a.size(), 9u);
    EXPECT_EQ(a[5]["value"], false) << "the menu's step was done";
    EXPECT_EQ(a[8]["value"], true) << "the run's step still waits for a touch";
}

TEST(FirstLaunch, SettingsSwitchedOffAreSavedAtOnce) {
    // Other popups have back buttons too, so the popup's own controls are named through it.
    // The guidance is skipped: its own journey is above.
    TempDir fresh;
    // Each switch is pressed, then the saved record and the icon are read with no time advanced in
    // between. A save put off to a later frame or to the exit would be missed by these reads.
    const auto a = drive(fresh.path(),
                         {
                             advance(5.5), scene(),  // 0
                             // The page grows in from nothing: wait for it before pressing anything on it.
                             click("clickSysSet"), advance(0.5), get("m_sysSetView", "activeInHierarchy"),        // 2
                             get("m_sysSetView/m_soundSp", "sprite"), get("m_sysSetView/m_yaoSp", "sprite"),      // 5
                             click("m_sysSetView/clickSound"), saved(), get("m_sysSetView/m_soundSp", "sprite"),  // 7
                             click("m_sysSetView/clickYao"), saved(), get("m_sysSetView/m_yaoSp", "sprite"),      // 10
                             click("m_sysSetView/clickBack"), get("m_sysSetView", "activeInHierarchy"),           // 13
                         },
                         false);
    ASSERT_EQ(a.size(), 15u);
    EXPECT_EQ(a[1]["scene"], "MainMenuView");
    EXPECT_EQ(a[4]["value"], true);
    EXPECT_EQ(a[5]["value"], "Texture/Ui/menu/sound_icon_1");
    EXPECT_EQ(a[6]["value"], "Texture/Ui/menu/shock_icon_1");

    const Json afterSound = savedRecord(a[8]);
    // The record is null if nothing was saved, and looking up a key in a constant null value
    // throws, so the test stops here first.
    ASSERT_TRUE(afterSound.is_object()) << a[8].dump();
    EXPECT_EQ(afterSound["SoundState"], false);
    // Only the sound was pressed so far; the other switch must keep its state.
    EXPECT_EQ(afterSound["YaoState"], true);
    EXPECT_EQ(a[9]["value"], "Texture/Ui/menu/sound_icon_2");

    const Json afterYao = savedRecord(a[11]);
    // The second save must still carry the first change, not put the sound back on.
    EXPECT_EQ(afterYao["SoundState"], false);
    EXPECT_EQ(afterYao["YaoState"], false);
    EXPECT_EQ(a[12]["value"], "Texture/Ui/menu/shock_icon_2");
    // Read straight after the back button with no time advanced, so the popup has to be inactive
    // at once.
    EXPECT_EQ(a[14]["value"], false);

    // The next start reads both switches back, and the popup shows them off.
    const auto b = drive(fresh.path(),
                         {record(), advance(5.5), click("clickSysSet"), advance(0.5), get("m_sysSetView/m_soundSp", "sprite"),
                          get("m_sysSetView/m_yaoSp", "sprite")},
                         false);
    ASSERT_EQ(b.size(), 6u);
    // The record is read before any time is advanced, so these values are those loaded at the
    // start; the icons further down show that the popup follows them.
    EXPECT_EQ(b[0]["value"]["SoundState"], false);
    EXPECT_EQ(b[0]["value"]["YaoState"], false);
    EXPECT_EQ(b[4]["value"], "Texture/Ui/menu/sound_icon_2");
    EXPECT_EQ(b[5]["value"], "Texture/Ui/menu/shock_icon_2");
}

}  // namespace first_launch
}  // namespace
