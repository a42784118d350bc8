// The settings and help popups as the menu scene places them: the buttons reach their
// handlers, the help pages turn by button or by a sideways drag and keep their dots in step.

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PrefStore.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progress/SaveDataManager.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"
#include "scenes/MenuPopups.h"
#include "scenes/UiBuild.h"
#include "screens/HelpView.h"
#include "screens/SettingRows.h"
#include "screens/SysSetView.h"
#include "services/AudioManager.h"
#include "services/SettingsService.h"
#include "support/Process.h"
#include "support/TestWorld.h"
#include "ui/ScrollViewListener.h"

namespace {

using platform::GameObject;

// Builds the settings and help popups under a bare canvas and works them through their named
// buttons and simulated drags, then checks what they show and what reaches the disk. Each test
// gets its own temporary data directory, and the singletons that hold progress are dropped around
// it, so nothing carries over. The helpers find objects by name, press or drag, and step frames so
// the effects can be read. Settings are checked three ways: the row's text, the live service, and
// a service loaded again from disk.
class MenuPopups : public testing_support::TestWorld {
protected:
    // The directory and preferences are switched first and the managers dropped after, so managers
    // created later in the test work with the temporary directory.
    MenuPopups() {
        platform::Paths::setDataDir(m_dir.path());
        platform::Prefs::open(m_dir.path());
        gyro::GameManager::Depose();
        gyro::SaveDataManager::Depose();
        gyro::AudioManager::m_isStop = false;
        canvas = gyro::ui::canvas(nullptr, "Canvas");
    }
    // The managers go before the preferences close, and m_dir, being a member, is removed only
    // after this body has finished.
    ~MenuPopups() override {
        gyro::GameManager::Depose();
        gyro::SaveDataManager::Depose();
        platform::Prefs::close();
        gyro::AudioManager::m_isStop = false;
    }

    // Depth first: a child is compared, then its whole subtree is searched before its next
    // sibling. The root itself is never matched, and hidden objects are found too, as the active
    // state is not looked at. Gives null when nothing matches.
    static GameObject* find(GameObject& root, const std::string& name) {
        for (auto* c : root.transform().children()) {
            if (c->gameObject().name() == name) return &c->gameObject();
            if (auto* f = find(c->gameObject(), name)) return f;
        }
        return nullptr;
    }
    // Calls the button directly, with no pointer or hit test, then steps one frame. A failed
    // ASSERT here leaves only this helper; the calling test goes on.
    void press(GameObject& root, const std::string& name) {
        GameObject* o = find(root, name);
        ASSERT_NE(o, nullptr) << name;
        o->getComponent<platform::Button>()->press();
        frames(1);
    }
    // One letter per dot in page order, X for lit, so "oXo" means the second page. A dot with no
    // sprite reads as unlit.
    std::string dots() {
        std::string out;
        for (const auto& d : gyro::HelpView::Instance()->m_Point)
            out += d.get()->sprite() && d.get()->sprite()->name() == gyro::HelpView::kDotOn ? 'X' : 'o';
        return out;
    }
    // The page the list has slid to, once its tween has ended.
    std::string pageShown(GameObject& root) {
        frames(30, 0.02f);
        const float x = find(root, "Content")->transform().localPosition().x;
        // Resting x of the list for pages 1 to 3, 600 units apart. An x of -309.8 is within half a
        // unit of the last entry, index 2, and gives "Page3"; anything further off returns the
        // position itself, so a failure shows where the list stopped.
        const float places[] = {890.0f, 290.0f, -310.0f};
        for (int i = 0; i < 3; ++i)
            if (std::abs(x - places[i]) < 0.5f) return "Page" + std::to_string(i + 1);
        return "between pages at " + std::to_string(x);
    }
    // A drag over the page area, as the event system hands it on: begin (with its first
    // movement) and end.
    void drag(GameObject& root, float dx) {
        auto* list = find(root, "Pages")->getComponent<gyro::ScrollViewListener>();
        platform::PointerEventData e;
        e.position = {360.0f, 640.0f};
        // Only the direction of the first movement is given here, one pixel left or right; the
        // full distance is the difference between the begin and end positions.
        e.delta = {dx < 0 ? -1.0f : 1.0f, 0.0f};
        list->onBeginDrag(e);
        e.position.x += dx;
        list->onEndDrag(e);
        frames(1);
    }

    testing_support::TempDir m_dir;
    GameObject* canvas = nullptr;
};

TEST_F(MenuPopups, BothStartHiddenUnderTheCanvas) {
    for (GameObject* root : {gyro::buildSysSetView(*canvas), gyro::buildHelpView(*canvas)}) {
        ASSERT_NE(root, nullptr);
        EXPECT_FALSE(root->activeSelf());
        EXPECT_EQ(root->transform().parent(), &canvas->transform());
    }
}

TEST_F(MenuPopups, TheSettingsButtonsReachTheirHandlers) {
    GameObject* root = gyro::buildSysSetView(*canvas);
    root->setActive(true);
    frames(20);
    press(*root, "clickSound");
    EXPECT_FALSE(gyro::GameManager::Instance().m_UserInfo->SoundState);
    // A second store opened on the same directory reads what was written there, so this shows that
    // the press was saved and not merely held in memory.
    const platform::PrefStore disk(m_dir.path());
    EXPECT_NE(disk.getString("SaveData").find("\"SoundState\":false"), std::string::npos);
    press(*root, "clickYao");
    EXPECT_FALSE(gyro::GameManager::Instance().m_UserInfo->YaoState);
    // Closing only hides this popup, so root may still be read afterwards; the help panel is
    // destroyed instead.
    press(*root, "clickBack");
    EXPECT_FALSE(root->activeSelf());
}

// Each row of each page steps its setting through the settings service, which writes the
// document at once; the row shows the new value, and a change made elsewhere (F11) too.
TEST_F(MenuPopups, EverySettingsRowChangesItsSettingOnItsPageAndShowsIt) {
    using gyro::GameSettings;
    gyro::SettingsService::Depose();
    GameObject* root = gyro::buildSysSetView(*canvas);
    root->setActive(true);
    frames(20);
    auto* view = root->getComponent<gyro::SysSetView>();
    // A missing object gives a marker text, so the comparison fails with the name in its message
    // instead of using a null pointer.
    auto shownText = [&](const std::string& name) {
        GameObject* o = find(*root, name);
        return o ? o->getComponent<platform::Text>()->text() : "<missing " + name + ">";
    };
    struct Case {
        const char* tab;
        const char* button;
        const char* valueText;
        const char* value;  // what it shows after the press
        std::function<bool(const GameSettings&)> stored;
    };
    // Each value is what one press makes of the starting setting. Every predicate is checked after
    // its press and again after the reload, so no two entries may change the same setting: the
    // earlier one would then fail the second check.
    const std::vector<Case> cases = {
        {"clickPageSound", "musicVolumeDown", "musicVolumeValue", "90",
         [](const GameSettings& s) { return s.musicVolume == 90; }},
        {"clickPageSound", "effectsVolumeDown", "effectsVolumeValue", "90",
         [](const GameSettings& s) { return s.effectsVolume == 90; }},
        {"clickPageControls", "steerDegreesPerPixelUp", "steerDegreesPerPixelValue", "0.40",
         [](const GameSettings& s) { return s.steerDegreesPerPixel == 0.4; }},
        {"clickPageControls", "keyTurnDegreesPerSecondDown", "keyTurnDegreesPerSecondValue", "150/s",
         [](const GameSettings& s) { return s.keyTurnDegreesPerSecond == 150.0; }},
        {"clickPageDisplay", "fullscreenSwitch", "fullscreenValue", "On", [](const GameSettings& s) { return s.fullscreen; }},
        {"clickPageDisplay", "vsyncSwitch", "vsyncValue", "Off", [](const GameSettings& s) { return !s.vsync; }},
        {"clickPageDisplay", "frameCapSwitch", "frameCapValue", "120", [](const GameSettings& s) { return s.frameCap == 120; }},
        {"clickPageDisplay", "showFpsSwitch", "showFpsValue", "On", [](const GameSettings& s) { return s.showFps; }},
        {"clickPageMore", "reducedMotionSwitch", "reducedMotionValue", "On",
         [](const GameSettings& s) { return s.reducedMotion; }},
        {"clickPageMore", "colourIndependentObstaclesSwitch", "colourIndependentObstaclesValue", "On",
         [](const GameSettings& s) { return s.colourIndependentObstacles; }},
        {"clickPageMore", "highContrastHudSwitch", "highContrastHudValue", "On",
         [](const GameSettings& s) { return s.highContrastHud; }},
        {"clickPageMore", "largerTextSwitch", "largerTextValue", "On", [](const GameSettings& s) { return s.largerText; }},
        // Last: from here on the popup reads in Chinese.
        {"clickPageMore", "languageSwitch", "languageValue", "简体中文",
         [](const GameSettings& s) { return s.language == "zh-CN"; }},
    };
    // Must stay in the order of the view's pages, because a tab's index here is compared with
    // shownPage() and with the index into m_pages. For example, "clickPageDisplay" gives 2, so
    // only m_pages[2] may be active.
    const std::vector<std::string> tabs = {"clickPageSound", "clickPageControls", "clickPageDisplay", "clickPageMore"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        press(*root, c.tab);
        // Only the tab's page shows.
        const auto page = std::find(tabs.begin(), tabs.end(), c.tab) - tabs.begin();
        EXPECT_EQ(view->shownPage(), page);
        for (std::size_t i = 0; i < view->m_pages.size(); ++i)
            EXPECT_EQ(view->m_pages[i].page->activeSelf(), static_cast<long>(i) == page) << "page " << i;
        press(*root, c.button);
        EXPECT_EQ(shownText(c.valueText), c.value);
        EXPECT_TRUE(c.stored(gyro::SettingsService::Instance().current()));
    }
    // No row is left off the pages.
    for (const gyro::SettingRow& row : gyro::settingRows())
        EXPECT_TRUE(std::any_of(view->m_values.begin(), view->m_values.end(), [&](const auto& v) { return v.key == row.key; }))
            << row.key << " is on no page";

    // All of it is on disk already.
    gyro::SettingsService::Depose();
    // The service was just dropped, so this call creates a new one, which has to get its values
    // from the saved document.
    const GameSettings& reread = gyro::SettingsService::Instance().current();
    for (const Case& c : cases) EXPECT_TRUE(c.stored(reread)) << c.button << " after a restart";

    // The popup was built while an earlier service instance existed, and no frame is stepped
    // before the text is read, so the row must follow the new instance at once.
    gyro::SettingsService::Instance().change([](GameSettings& s) { s.fullscreen = false; });
    EXPECT_EQ(shownText("fullscreenValue"), "关") << "in Chinese, chosen last above";
    // Drops the instance holding this test's choices, Chinese among them, so they do not stay in
    // memory for the next test.
    gyro::SettingsService::Depose();
}

TEST_F(MenuPopups, HelpPagesTurnByButtonAndByDragWithinTheirRange) {
    // Three pages: a drag longer than 5 pixels turns one, never past the first or the last.
    GameObject* root = gyro::buildHelpView(*canvas);
    root->setActive(true);
    frames(1);
    EXPECT_EQ(dots(), "Xoo");
    EXPECT_EQ(pageShown(*root), "Page1");

    struct Step {
        const char* button;  // or a drag when null
        float dx;
        const char* dots;
        const char* page;
    };
    // Each step starts from the page the last one left. Next on page 3 and a rightward drag on
    // page 1 change nothing. Of the leftward drags, 4 pixels is too short to turn, while 40 and
    // 300 each turn exactly one page, so length beyond the threshold adds nothing.
    const Step steps[] = {
        {"clickNext", 0, "oXo", "Page2"}, {"clickNext", 0, "ooX", "Page3"}, {"clickNext", 0, "ooX", "Page3"},
        {"clickPrev", 0, "oXo", "Page2"}, {nullptr, 200, "Xoo", "Page1"},   {nullptr, 200, "Xoo", "Page1"},
        {nullptr, -4, "Xoo", "Page1"},    {nullptr, -40, "oXo", "Page2"},   {nullptr, -300, "ooX", "Page3"},
        {nullptr, -300, "ooX", "Page3"},
    };
    int i = 0;
    for (const Step& s : steps) {
        // The step's index goes into the failure message, since several steps have the same button
        // or drag.
        SCOPED_TRACE(i++);
        if (s.button)
            press(*root, s.button);
        else
            drag(*root, s.dx);
        // Reading the page also steps 30 frames of 0.02 s, 0.6 s in all, so the dots below are
        // checked after the slide has ended, and the next step starts from a list at rest.
        EXPECT_EQ(pageShown(*root), s.page);
        EXPECT_EQ(dots(), s.dots);
    }

    // The reference reads null once its object is destroyed, whereas root would be left dangling,
    // so only ref is used after the press.
    const platform::Ref<GameObject> ref(root);
    press(*root, "ClickBack");
    frames(1);
    EXPECT_EQ(ref.get(), nullptr) << "the whole panel goes";
}

}  // namespace
