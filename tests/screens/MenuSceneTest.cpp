// The main menu on real frames: what its start builds, the preview's ball and skin, the back
// key's order (one press, one popup), the popups' camera mask and the way to a run.

#include <functional>

#include <gtest/gtest.h>

#include "frame/SceneManager.h"
#include "levels/AppConst.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "run/TunnelView.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "screens/HelpView.h"
#include "screens/MainMenuView.h"
#include "screens/MenuFixture.h"
#include "screens/HelpView.h"
#include "screens/ShopView.h"

namespace gyro::testing {
namespace {

// The helpers look their object up on every call instead of keeping a pointer, because openMenu()
// loads the scene again and a component found in the previous scene must not be used after that.
class MenuScene : public MenuFixture {
protected:
    MainMenuView& menu() { return *at("MainMenuView").getComponent<MainMenuView>(); }
    platform::Camera& camera() { return *platform::Camera::main(); }
};

// Reads the bars twice, once while they are still sliding and once after the slide is over, so it
// fails both when they appear in place at once and when they never arrive.
TEST_F(MenuScene, StartBuildsTenSegmentsTheSelectedBallAndSkinAndSlidesTheBarsHome) {
    openMenu();
    MainMenuView& m = menu();
    ASSERT_EQ(m.m_tunnels.size(), 10u);
    for (std::size_t i = 0; i < m.m_tunnels.size(); ++i) {
        platform::GameObject* seg = m.m_tunnels[i].get();
        ASSERT_NE(seg, nullptr);
        EXPECT_EQ(seg->transform().parent(), &at("m_trapRoot").transform());
        // Neighbouring segments lie 20 apart and begin one length behind the origin: segment 0 is
        // at -20, segment 1 at 0 and segment 9 at 160.
        EXPECT_FLOAT_EQ(seg->transform().localPosition().z, -20.0f + 20.0f * static_cast<float>(i));
        EXPECT_NE(seg->getComponent<TunnelView>(), nullptr);
    }
    // This is where an eleventh segment would go: -20 + 20 * 10 = 180, one length past the last
    // one at 160.
    EXPECT_EQ(m.m_tunnelStartZ, 180);
    // The finish template is made once and hidden.
    platform::GameObject* finish = world.find("Tunnel_-1(Clone)");
    ASSERT_NE(finish, nullptr);
    EXPECT_FALSE(finish->activeSelf());

    EXPECT_EQ(m.m_ballInd, 1);
    ASSERT_NE(m.m_ballObj.get(), nullptr);
    EXPECT_EQ(m.m_ballObj->transform().parent(), &at("m_ballBgObj/m_ballObjRoot").transform());
    EXPECT_EQ(camera().backgroundColor, AppConst::m_bgColors[1]);

    // The bars start 300 away from their places (top 110 below the top edge of the 1280-high
    // canvas, bottom 120 above its bottom) and are home after 0.3 s.
    const float topHome = 640.0f - 110.0f, downHome = -640.0f + 120.0f;
    // Both positions are taken before the 30 frames below. The top bar travels from 830 to 530 and
    // must still be above 680; the bottom one travels from -820 to -520 and must still be below
    // -670. So neither may have covered half of its way yet.
    const float topNow = at("Canvas/SafeArea/m_topBg").transform().localPosition().y;
    const float downNow = at("Canvas/SafeArea/m_downBg").transform().localPosition().y;
    EXPECT_GT(topNow, topHome + 150.0f);
    EXPECT_LT(topNow, topHome + 300.0f);
    EXPECT_LT(downNow, downHome - 150.0f);
    // Thirty frames of 1/60 s make half a second, comfortably past the 0.3 s slide.
    frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(at("Canvas/SafeArea/m_topBg").transform().localPosition().y, topHome, 0.01f);
    EXPECT_NEAR(at("Canvas/SafeArea/m_downBg").transform().localPosition().y, downHome, 0.01f);
    EXPECT_FALSE(at("Canvas/m_shopView").activeSelf());
    EXPECT_FALSE(at("Canvas/m_missonView").activeSelf());
}

TEST_F(MenuScene, ThePreviewBallIsScaledByItsNumberAndAMissingModelLeavesItEmpty) {
    openMenu();
    struct Case {
        int ball;
        float scale;
    };
    // Balls 24, 35 and 41 are enlarged fifty times while 21, 42 and 7 keep their size; 41 and 42
    // are neighbours and pin one edge of the enlarged numbers. Ball 7 has to stay last, since the
    // check after the loop asks for the ball already shown.
    for (const Case c : {Case{24, 50.0f}, Case{21, 1.0f}, Case{35, 50.0f}, Case{41, 50.0f}, Case{42, 1.0f}, Case{7, 1.0f}}) {
        menu().changeBallObj(c.ball);
        ASSERT_NE(menu().m_ballObj.get(), nullptr) << c.ball;
        EXPECT_FLOAT_EQ(menu().m_ballObj->transform().localScale().x, c.scale) << "ball " << c.ball;
    }
    // The address is compared, not just the look: a rebuilt model would be another object even for
    // the same ball.
    platform::GameObject* shown = menu().m_ballObj.get();
    menu().changeBallObj(7);  // the same ball again: nothing is rebuilt
    EXPECT_EQ(menu().m_ballObj.get(), shown);
    // Ball 99 has no model. The old model must go all the same, and the holder is left null
    // instead of keeping ball 7.
    menu().changeBallObj(99);
    // One frame passes before the children are counted, so that the model just given up has left
    // the root.
    frames(1);
    EXPECT_EQ(menu().m_ballObj.get(), nullptr);
    EXPECT_EQ(at("m_ballBgObj/m_ballObjRoot").transform().childCount(), 1u) << "only the trail is left";
}

// The three popups are opened by direct calls, from the lowest to the topmost, and one press at a
// time must take them away in the opposite order.
TEST_F(MenuScene, EachBackPressClosesTheTopmostPopupOnceHowEverLongOrShortItIsHeld) {
    openMenu();
    menu().clickMisson();
    menu().clickShop();
    menu().clickSysSet();
    frames(1);
    // The flags are listed from the topmost popup down: settings, shop, challenge list. Each press
    // that closes something therefore turns the leftmost true into false.
    auto open = [&] {
        return std::vector<bool>{at("Canvas/m_sysSetView").activeSelf(), at("Canvas/m_shopView").activeSelf(),
                                 at("Canvas/m_missonView").activeSelf()};
    };
    ASSERT_EQ(open(), (std::vector<bool>{true, true, true}));
    auto& in = world.service<platform::Input>().scripted();
    using platform::InputEvent;
    using platform::KeyCode;
    // Held for six frames (100 ms): the settings close, nothing else.
    in.queue(InputEvent::keyDown(KeyCode::Escape));
    // Only the key-down event has been queued, so the key stays down for all six frames. A menu
    // that acted on the key being held, not on its going down, would have closed all three popups
    // by now.
    frames(6);
    EXPECT_EQ(open(), (std::vector<bool>{false, true, true}));
    in.queue(InputEvent::keyUp(KeyCode::Escape));
    frames(1);
    // A tap that goes down and up between two frames still counts, once.
    in.queue(InputEvent::keyDown(KeyCode::Escape));
    in.queue(InputEvent::keyUp(KeyCode::Escape));
    frames(1);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, true}));
    // Two idle frames show that the tap leaves nothing behind that closes another popup later.
    frames(2);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, true}));
    holdBack(1);
    EXPECT_EQ(open(), (std::vector<bool>{false, false, false}));
    // Presses that close a popup are used up by it and must not reach the host as well.
    EXPECT_TRUE(hostCalls.empty());
    // With nothing open, each press is one call of the host, held or not.
    holdBack(12);
    // The recorded calls add up over the test, so twelve held frames leave one entry here and the
    // next press brings the count to two.
    EXPECT_EQ(hostCalls, (std::vector<std::string>{"doback"}));
    holdBack(1);
    EXPECT_EQ(hostCalls.size(), 2u);
}

// Every case opens one popup over another, and then two separate presses must close first the
// upper and then the lower one.
TEST_F(MenuScene, TheBackKeyClosesThePopupOnTopBeforeTheOneUnderIt) {
    struct Case {
        const char* name;
        std::function<void()> open;
        std::function<bool()> topShown;
        const char* under;
    };
    // Opens the shop and lets a frame pass so that it has started before a case calls its item
    // methods. The cases copy this lambda, because they run it later, from the loop.
    auto shop = [this] {
        menu().clickShop();
        frames(1);
        return at("Canvas/m_shopView").getComponent<ShopView>();
    };
    const std::vector<Case> cases = {
        {"skin detail over the shop", [shop] { shop()->clickItemC(5); },
         [this] { return at("Canvas/m_skinInfoView").activeSelf(); }, "Canvas/m_shopView"},
        {"ball detail over the shop", [shop] { shop()->clickItemA(30); }, [this] { return at("m_ballInfoView").activeSelf(); },
         "Canvas/m_shopView"},
        {"help over the settings",
         [this] {
             menu().clickSysSet();
             frames(30);  // the page has grown to its size
             click("Canvas/m_sysSetView/SecPage/clickHelp");
         },
         [] {
             // The help panel is freed when it closes, so at() would fail the test on the missing
             // object. Instead the panel counts as shown only if the instance exists, is active
             // with its parents and is not waiting to be destroyed.
             HelpView* help = HelpView::Instance();
             return help && help->gameObject().activeInHierarchy() && !help->gameObject().destroyPending();
         },
         "Canvas/m_sysSetView"},
        {"statistics over the settings",
         [this] {
             menu().clickSysSet();
             frames(30);
             click("Canvas/m_sysSetView/SecPage/clickStatistics");
         },
         [this] { return at("Canvas/m_statisticsView").activeSelf(); }, "Canvas/m_sysSetView"},
    };
    for (const Case& c : cases) {
        // A fresh scene for each case, so no popup from the previous one is open underneath.
        openMenu();
        c.open();
        frames(1);
        ASSERT_TRUE(c.topShown()) << c.name;
        // Held for three frames, so a press that carried on to the lower popup would be caught by
        // the check that it stays.
        holdBack(3);
        EXPECT_FALSE(c.topShown()) << c.name;
        EXPECT_TRUE(at(c.under).activeSelf()) << c.name << ": the popup under it stays";
        holdBack(1);
        EXPECT_FALSE(at(c.under).activeSelf()) << c.name;
        EXPECT_TRUE(hostCalls.empty()) << c.name;
    }
}

// The page to reopen is a static member of the menu class, so it outlives the scene. The back key
// leaves it set, and the list's own back button clears it.
TEST_F(MenuScene, TheListClosedByTheBackKeyReopensOnTheNextVisitButNotAfterItsBackButton) {
    openMenu();
    click("Canvas/SafeArea/m_downBg/clickMisson");
    ASSERT_TRUE(at("Canvas/m_missonView").activeSelf());
    holdBack(1);
    EXPECT_FALSE(at("Canvas/m_missonView").activeSelf());
    EXPECT_EQ(MainMenuView::m_showPage, 1);

    // Loading the scene again stands for coming back to the menu; what is remembered in the static
    // member decides whether the list opens by itself.
    openMenu();
    EXPECT_TRUE(at("Canvas/m_missonView").activeSelf()) << "reopened by the new visit";
    click("Canvas/m_missonView/Page/clickBack");
    EXPECT_FALSE(at("Canvas/m_missonView").activeSelf());
    EXPECT_EQ(MainMenuView::m_showPage, 0);
    openMenu();
    EXPECT_FALSE(at("Canvas/m_missonView").activeSelf());
}

TEST_F(MenuScene, WhileAPopupIsShownTheCameraDrawsOnlyTheUiLayer) {
    openMenu();
    // A culling mask has one bit for each layer, so this value leaves the UI layer alone visible.
    const std::uint32_t uiOnly = 1u << MainMenuView::kUiLayer;
    struct Case {
        const char* button;
        const char* back;
    };
    for (const Case c : {Case{"Canvas/SafeArea/m_downBg/clickShop", "Canvas/m_shopView/Page/clickBack"},
                         Case{"Canvas/SafeArea/m_downBg/clickMisson", "Canvas/m_missonView/Page/clickBack"}}) {
        // All bits set means every layer is drawn. In the second round this also shows that
        // closing the shop restored the mask.
        EXPECT_EQ(camera().cullingMask, 0xFFFFFFFFu) << c.button;
        click(c.button);
        EXPECT_EQ(camera().cullingMask, uiOnly) << c.button;
        click(c.back);
        EXPECT_EQ(camera().cullingMask, 0xFFFFFFFFu) << c.back;
    }
}

TEST_F(MenuScene, TheSettingsHelpButtonOpensTheHelpPanelOverThemEachTime) {
    openMenu();
    click("Canvas/SafeArea/m_downBg/clickSysSet");
    frames(30);  // the page has grown to its size
    // Closing frees the panel, so the second round proves that the button can build another one
    // and that it starts on the first page again.
    for (int visit = 1; visit <= 2; ++visit) {
        click("Canvas/m_sysSetView/SecPage/clickHelp");
        frames(30);
        // Looked up with find(), which may return null, so that a missing panel is reported
        // together with the visit number.
        platform::GameObject* panel = find("Canvas/m_helpView");
        ASSERT_NE(panel, nullptr) << "visit " << visit;
        EXPECT_TRUE(panel->activeInHierarchy()) << "visit " << visit;
        ASSERT_NE(HelpView::Instance(), nullptr) << "visit " << visit;
        EXPECT_EQ(HelpView::Instance()->m_Point.front()->sprite()->name(), HelpView::kDotOn) << "the first page is shown";
        EXPECT_GT(panel->transform().siblingIndex(), at("Canvas/m_sysSetView").transform().siblingIndex())
            << "drawn over the settings";
        click("Canvas/m_helpView/HelpView/ClickBack");
        EXPECT_EQ(find("Canvas/m_helpView"), nullptr) << "closing frees the panel";
        EXPECT_TRUE(at("Canvas/m_sysSetView").activeSelf()) << "the settings stay open under it";
    }
    // A panel built anew is the one the back key closes first.
    click("Canvas/m_sysSetView/SecPage/clickHelp");
    frames(30);
    holdBack(1);
    const platform::GameObject* help = find("Canvas/m_helpView");
    // Either outcome counts as closed: the panel already gone, or still there but inactive.
    EXPECT_TRUE(!help || !help->activeInHierarchy()) << "the back key closes the help panel";
    EXPECT_TRUE(at("Canvas/m_sysSetView").activeSelf()) << "and only it";
}

TEST_F(MenuScene, TheStartButtonSlidesTheBarsOutThenStartsAnEndlessRunAndTheRecordIsSaved) {
    openMenu();
    // Set to a challenge number first, so the 0 expected at the end can only come from the start
    // button choosing the endless run.
    gm.m_gameTp = 7;
    user.Gold = 42;
    click("Canvas/SafeArea/clickStartGame");
    // One frame after the click the menu must still be the active scene, because the switch waits
    // for the bars to slide out; the next 30 frames leave time for that.
    EXPECT_EQ(world.activeScene(), kMainMenuScene);
    frames(30);
    EXPECT_EQ(world.activeScene(), kRunScene);
    EXPECT_EQ(gm.m_gameTp, 0);
    const std::string saved = platform::Prefs::GetString("SaveData", "");
    EXPECT_NE(saved.find("\"Gold\":42"), std::string::npos) << "leaving the menu saves the record";
}

TEST_F(MenuScene, EachVisitDrawsTheRandomBallAfreshAmongOwnedBalls) {
    user.BallABuyTp[5] = 1;
    user.RBallInd = 0;
    // Set to the other owned ball, so that a menu keeping the old draw would show 5 and fail the
    // check for 1.
    user.m_RandBallInd = 5;  // a draw left from an earlier visit
    platform::Random::feed({0.0f});
    openMenu();
    EXPECT_EQ(user.m_RandBallInd, 1) << "drawn again for this visit";
    EXPECT_EQ(menu().m_ballInd, 1);
    // The owned balls here are 1 and 5. A random value of 0 picks the first of them, and one just
    // under 1 picks the last.
    platform::Random::feed({0.99f});
    openMenu();
    EXPECT_EQ(menu().m_ballInd, 5);
}

}  // namespace
}  // namespace gyro::testing
