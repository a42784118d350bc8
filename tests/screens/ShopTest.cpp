// The shop and its detail popups on the real menu scene: what each tab's cells show, taps on
// owned and locked cells, buying a skin, and what the menu shows when the shop closes.

#include <gtest/gtest.h>

#include "levels/AppConst.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/ObstacleMotions.h"
#include "run/TunnelView.h"
#include "screens/BallInfoView.h"
#include "screens/MainMenuView.h"
#include "screens/MenuFixture.h"
#include "screens/ShopItemView.h"
#include "screens/ShopView.h"
#include "screens/SkinInfoView.h"

namespace gyro::testing {
namespace {

// Drives the shop through the real menu scene: clicks go to object paths, and results are read
// from the live cells, the player record and the menu behind the popup. Each test goes through
// openShop, which leaves tab A on show; a tab button then swaps the cells in the one grid that the
// tabs share. Tests that need coins or owned items write them to the record before opening,
// because the cells and the count label are worked out while a tab is built. A tap either selects
// an owned item or opens a detail popup for a locked one, and the selection reaches the menu when
// the shop closes.
const char* kShop = "Canvas/m_shopView";
const char* kShopGrid = "Canvas/m_shopView/Page/Viewport/m_shopItemBg";

class Shop : public MenuFixture {
protected:
    void openShop() {
        openMenu();
        click("Canvas/SafeArea/m_downBg/clickShop");
        frames(2);  // the popup starts, then its new cells do
    }
    // Dereferences the lookup unchecked, so the shop has to be in the scene, which openShop sees
    // to.
    ShopView& shop() { return *at(kShop).getComponent<ShopView>(); }
    // Finds a cell by the number in its name, not by its place in the grid, so the numbering also
    // holds on tab B, which has no cell 0. Look the cell up again after a tab change: the rebuild
    // replaces the objects, and a reference kept from before would dangle.
    ShopItemView& cell(int n) {
        return *at(std::string(kShopGrid) + "/shopItem_" + std::to_string(n)).getComponent<ShopItemView>();
    }
    std::string label() { return shop().m_jinduTxt->text(); }
    // A null reference counts as not shown, and only the object's own switch is read, so a hidden
    // parent makes no difference.
    static bool shown(const platform::Ref<platform::GameObject>& o) { return o && o->activeSelf(); }
    // The sprite checks compare pointers, so they rely on loading one path twice giving the same
    // sprite object.
    static std::shared_ptr<platform::Sprite> picture(const std::string& path) {
        return platform::Resources::load<platform::Sprite>(path);
    }
    std::size_t cellCount() { return at(kShopGrid).transform().childCount(); }
};

TEST_F(Shop, ANewPlayersBallTabShowsOneOwnedBallWithTheCheckAndLocksTheRest) {
    openShop();
    EXPECT_EQ(shop().m_showPage, 1);
    // 52 cells are the random cell, number 0, and 51 balls. The label and the bar count only the
    // balls, so one owned ball gives 1 / 51.
    EXPECT_EQ(cellCount(), 52u);
    EXPECT_EQ(label(), "1 / 51");
    EXPECT_FLOAT_EQ(shop().m_jindu->value(), 1.0f / 51.0f);
    // bg_2 marks the chosen tab and bg_3 the others; the last shop test sees tab A go back to
    // bg_3.
    EXPECT_EQ(shop().m_topBtnA->sprite(), picture("Texture/Ui/menu/bg_2"));
    EXPECT_EQ(shop().m_topBtnC->sprite(), picture("Texture/Ui/menu/bg_3"));

    EXPECT_TRUE(shown(cell(0).m_randomBg));
    EXPECT_FALSE(cell(0).m_ballView->gameObject().activeSelf());
    EXPECT_FALSE(shown(cell(0).m_checkLogo));
    EXPECT_TRUE(shown(cell(1).m_checkLogo));
    // The fill covers what is locked: 0 on the owned ball, 1 on the locked ones below.
    EXPECT_FLOAT_EQ(cell(1).m_jinduView->fillAmount(), 0.0f);
    // An early cell, a middle one and the last, so an error in numbering at either end would show.
    for (int n : {2, 17, 51}) {
        EXPECT_FLOAT_EQ(cell(n).m_jinduView->fillAmount(), 1.0f) << n;
        EXPECT_FALSE(shown(cell(n).m_checkLogo)) << n;
        EXPECT_EQ(cell(n).m_ballView->sprite(), picture("Texture/Ui/shop/Ball" + std::to_string(n))) << n;
    }
}

TEST_F(Shop, ALockedBallOpensItsDetailWithConditionProgressAndATurningModel) {
    openShop();
    click(at(std::string(kShopGrid) + "/shopItem_2"));
    platform::GameObject& popup = at("m_ballInfoView");
    ASSERT_TRUE(popup.activeSelf());
    auto& info = *popup.getComponent<BallInfoView>();
    EXPECT_EQ(info.m_ballInd, 2);
    EXPECT_EQ(info.m_tiaojianTxt->text(), gm.GetBallReLockStr(2));
    EXPECT_EQ(info.m_jinduTxt->text(), gm.GetBallReLockJinduStr(2));
    // The popup moves its canvas to camera mode while the model is up, and closing has to put
    // overlay mode back, as the end of this test checks.
    EXPECT_EQ(info.m_Canvas->renderMode(), platform::Canvas::RenderMode::ScreenSpaceCamera);
    platform::GameObject* model = info.m_ballObj.get();
    // The checks below dereference the model, so a missing one has to stop the test here.
    ASSERT_NE(model, nullptr);
    // The model hangs under m_kuang, so the position checked next is relative to that frame and
    // not to the scene.
    EXPECT_EQ(model->transform().parent(), &info.m_kuang->transform());
    EXPECT_EQ(model->transform().localPosition(), glm::vec3(0.0f, 0.4f, -1102.0f));
    EXPECT_NE(model->getComponent<Roata1AnimationY>(), nullptr);
    EXPECT_EQ(user.RBallInd, 1) << "a locked ball is not selected";

    click("m_ballInfoView/Popup/Page/clickSure");
    EXPECT_FALSE(popup.activeSelf());
    EXPECT_EQ(info.m_Canvas->renderMode(), platform::Canvas::RenderMode::ScreenSpaceOverlay);
}

TEST_F(Shop, TheBallPopupKeepsOneModelScaledByNumberAndFallsBackToBallOne) {
    openShop();
    auto& info = *at("m_ballInfoView").getComponent<BallInfoView>();
    // The popup is switched on directly and fed numbers by hand, because ball 77 has no cell that
    // could be tapped.
    at("m_ballInfoView").setActive(true);
    struct Case {
        int ball;
        const char* model;
        float scale;
    };
    // 9 and 10 sit on either side of the zero padding in the model names, 24 is a model that needs
    // a scale of 50, and 77 lies past the 51 balls, so it gets Ball_01 at scale 1.
    for (const Case c :
         {Case{9, "Ball_09", 1.0f}, Case{10, "Ball_10", 1.0f}, Case{24, "Ball_24", 50.0f}, Case{77, "Ball_01", 1.0f}}) {
        info.m_ballInd = c.ball;
        info.showView();
        // The children are counted after a frame, so a removal that waits for the frame's end has
        // been carried out by then.
        frames(1);
        ASSERT_NE(info.m_ballObj.get(), nullptr) << c.ball;
        // Instantiating a prefab adds "(Clone)" to its name, so the name tells which prefab was
        // used.
        EXPECT_EQ(info.m_ballObj->name(), std::string(c.model) + "(Clone)") << c.ball;
        EXPECT_FLOAT_EQ(info.m_ballObj->transform().localScale().x, c.scale) << c.ball;
        EXPECT_EQ(info.m_kuang->transform().childCount(), 1u) << "the previous model is gone";
    }
}

TEST_F(Shop, TheRandomCellTakesTheCheckAndTheMenuThenShowsAnOwnedBall) {
    // With ball 1 owned from the start, this makes two owned balls for the random choice to pick
    // from.
    user.BallABuyTp[6] = 1;
    openShop();
    EXPECT_EQ(label(), "2 / 51");
    click(at(std::string(kShopGrid) + "/shopItem_0"));
    // 0 stands for the random choice in the record; it is not a ball number, so BallInd() has to
    // turn it into an owned ball.
    EXPECT_EQ(user.RBallInd, 0);
    EXPECT_TRUE(shown(cell(0).m_checkLogo));
    EXPECT_FALSE(shown(cell(1).m_checkLogo));
    // The draw has to be queued before the shop closes, because closing is what makes the menu
    // pick its ball. A value near the top of the range would show an index running past the end of
    // the owned balls.
    platform::Random::feed({0.99f});
    click("Canvas/m_shopView/Page/clickBack");
    EXPECT_FALSE(at(kShop).activeSelf());
    auto& menu = *at("MainMenuView").getComponent<MainMenuView>();
    EXPECT_EQ(menu.m_ballInd, user.BallInd());
    EXPECT_TRUE(menu.m_ballInd == 1 || menu.m_ballInd == 6) << menu.m_ballInd;
}

TEST_F(Shop, TabBIsAllLockedAndEachTapShowsTheListABallOfThatNumber) {
    openShop();
    click("Canvas/m_shopView/Page/m_topBtnB");
    EXPECT_EQ(cellCount(), 15u);
    EXPECT_EQ(label(), "0 / 15");
    // Tab B has 15 cells but 16 slots: slot 0 stays null so that a cell's number is also its index
    // in the list.
    EXPECT_EQ(shop().m_itemBs.size(), 16u);
    EXPECT_EQ(shop().m_itemBs[0].get(), nullptr);
    // The pictures of this tab carry the cell number plus 1000, so cell 3 shows Ball1003, while
    // the popup below is handed the plain 3.
    EXPECT_EQ(cell(3).m_ballView->sprite(), picture("Texture/Ui/shop/Ball1003"));
    EXPECT_FLOAT_EQ(cell(3).m_jinduView->fillAmount(), 1.0f);
    click(at(std::string(kShopGrid) + "/shopItem_3"));
    auto& info = *at("m_ballInfoView").getComponent<BallInfoView>();
    EXPECT_TRUE(info.gameObject().activeSelf());
    EXPECT_EQ(info.m_ballInd, 3);
    EXPECT_EQ(info.m_tiaojianTxt->text(), gm.GetBallReLockStr(3));
}

TEST_F(Shop, BuyingASkinSpendsTheCoinsDropsItsPriceTagAndAsksForTheAdvertButDoesNotSelectIt) {
    user.Gold = 1200;
    openShop();
    click("Canvas/m_shopView/Page/m_topBtnC");
    EXPECT_EQ(label(), "1 / 20");
    EXPECT_TRUE(shown(cell(1).m_checkLogo));
    EXPECT_FALSE(shown(cell(1).m_costBg));
    EXPECT_TRUE(shown(cell(4).m_costBg));
    EXPECT_EQ(cell(4).m_ballView->sprite(), picture("Texture/Ui/shop/Tube4"));
    // Counter 8 adds up coins spent. It is compared as a difference, so the test does not depend
    // on what the record starts with.
    const std::int64_t spentBefore = user.AchieveInfos[8];

    // Skin 4 is not owned, so the tap opens its detail popup instead of selecting it.
    click(at(std::string(kShopGrid) + "/shopItem_4"));
    auto& skin = *at("Canvas/m_skinInfoView").getComponent<SkinInfoView>();
    ASSERT_TRUE(skin.gameObject().activeSelf());
    // Coins held, then the price: 1200 / 500. The purchase below leaves 1200 - 500 = 700.
    EXPECT_EQ(skin.m_jinduTxt->text(), "1200 / 500");
    EXPECT_EQ(skin.m_buyImage->sprite(), picture("Texture/Ui/menu/ui_anniu_zhuans"));
    EXPECT_EQ(skin.m_skinView->sprite(), picture("Texture/Ui/shop/Tube4"));

    click("Canvas/m_skinInfoView/Page/m_buyImage");
    EXPECT_FALSE(skin.gameObject().activeSelf());
    EXPECT_EQ(user.Gold, 700);
    EXPECT_EQ(user.BallCBuyTp[4], 1);
    EXPECT_FALSE(at("Canvas/m_showTips/TipPanel").activeSelf()) << "no toast for a purchase that went through";
    EXPECT_EQ(user.AchieveInfos[8] - spentBefore, 500);
    EXPECT_FALSE(shown(cell(4).m_costBg));
    // Owning and selecting are separate steps: the price tag goes, but the check and RTunnelInd
    // stay with skin 1 until the new skin is tapped.
    EXPECT_FALSE(shown(cell(4).m_checkLogo));
    EXPECT_EQ(user.RTunnelInd, 1);
    EXPECT_EQ(label(), "1 / 20") << "the count waits for the tab to be built again";
    // Searched for in the whole list, so other calls to the host do not upset the check.
    EXPECT_NE(std::find(hostCalls.begin(), hostCalls.end(), "showMyAd 4"), hostCalls.end());
}

TEST_F(Shop, WithTooFewCoinsTheBuyButtonShowsItAndPressingItChangesNothing) {
    // One coin short of the price of 500, the closest case that must be refused.
    user.Gold = 499;
    openShop();
    click("Canvas/m_shopView/Page/m_topBtnC");
    click(at(std::string(kShopGrid) + "/shopItem_5"));
    auto& skin = *at("Canvas/m_skinInfoView").getComponent<SkinInfoView>();
    EXPECT_EQ(skin.m_jinduTxt->text(), "499 / 500");
    EXPECT_EQ(skin.m_buyImage->sprite(), picture("Texture/Ui/menu/ui_anniu_zhuans_2"));
    // The button changes its picture but still takes the press, so the refusal comes from the
    // purchase itself: no coins go, no advert is asked for and the popup stays open.
    click("Canvas/m_skinInfoView/Page/m_buyImage");
    EXPECT_TRUE(skin.gameObject().activeSelf());
    EXPECT_EQ(user.Gold, 499);
    EXPECT_EQ(user.BallCBuyTp[5], 0);
    EXPECT_TRUE(hostCalls.empty());
    EXPECT_TRUE(at("Canvas/m_showTips/TipPanel").activeSelf()) << "a toast says why";
    EXPECT_EQ(at("Canvas/m_showTips/TipPanel/m_showText").getComponent<platform::Text>()->text(), "Not enough coins");
    click("Canvas/m_skinInfoView/Page/clickBuy");
    EXPECT_FALSE(skin.gameObject().activeSelf()) << "the popup's close button";
}

TEST_F(Shop, AnOwnedSkinIsSelectedAndTheMenuTakesItWhenTheShopCloses) {
    user.BallCBuyTp[9] = 1;
    openShop();
    click("Canvas/m_shopView/Page/m_topBtnC");
    EXPECT_EQ(label(), "2 / 20");
    click(at(std::string(kShopGrid) + "/shopItem_9"));
    // An owned skin is selected by the tap itself, and the check moves from cell 1 to cell 9.
    EXPECT_EQ(user.RTunnelInd, 9);
    EXPECT_TRUE(shown(cell(9).m_checkLogo));
    EXPECT_FALSE(shown(cell(1).m_checkLogo));
    click("Canvas/m_shopView/Page/clickBack");
    // The skin number indexes the background colours as well as the tunnel texture, so both have
    // to change together when the shop closes.
    EXPECT_EQ(platform::Camera::main()->backgroundColor, AppConst::m_bgColors[9]);
    for (const auto& seg : at("MainMenuView").getComponent<MainMenuView>()->m_tunnels)
        EXPECT_EQ(seg->getComponent<TunnelView>()->m_textureInd, 9);
}

TEST_F(Shop, ChoosingTheShownTabKeepsItsCellsAndAnotherTabRebuildsThem) {
    openShop();
    // The address identifies the cell: if choosing the same tab rebuilt the grid, the lookup after
    // loadGride(1) should find a different object.
    platform::GameObject* first = &at(std::string(kShopGrid) + "/shopItem_0");
    shop().loadGride(1);
    EXPECT_EQ(find(std::string(kShopGrid) + "/shopItem_0"), first);
    EXPECT_EQ(cellCount(), 52u);
    click("Canvas/m_shopView/Page/m_topBtnC");
    // One cell more than the 20 skins that the label counts.
    EXPECT_EQ(cellCount(), 21u);
    EXPECT_EQ(shop().m_topBtnA->sprite(), picture("Texture/Ui/menu/bg_3"));
    EXPECT_EQ(shop().m_topBtnTxtA->sprite(), picture("Texture/Ui/menu/ziti_2"));
    EXPECT_EQ(shop().m_topBtnTxtC->sprite(), picture("Texture/Ui/menu/ziti_3"));
    click("Canvas/m_shopView/Page/m_topBtnA");
    EXPECT_EQ(cellCount(), 52u);
    // A tab's title has two pictures: tab C uses ziti_3 while chosen and ziti_3_3 otherwise, so
    // leaving the tab has to swap it back.
    EXPECT_EQ(shop().m_topBtnTxtC->sprite(), picture("Texture/Ui/menu/ziti_3_3"));
}

}  // namespace
}  // namespace gyro::testing
