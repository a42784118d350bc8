// The challenge list on the real menu scene: each page's cells and count, the passed marks,
// and starting a challenge from a cell.

#include <gtest/gtest.h>

#include "frame/SceneManager.h"
#include "platform/core/World.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Sprite.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "run/MainView.h"
#include "screens/MainMenuView.h"
#include "screens/MenuFixture.h"
#include "screens/MissonItemView.h"
#include "screens/MissonView.h"

namespace gyro::testing {
namespace {

// The parent of the cells. Each cell is a child named missonItem_ and its number, which is how
// cell() finds it.
const char* kGrid = "Canvas/m_missonView/Page/Viewport/m_shopItemBg";

class Misson : public MenuFixture {
protected:
    // Has to run before the other helpers, which expect the list and its cells to exist in the
    // current scene.
    void openList() {
        openMenu();
        click("Canvas/SafeArea/m_downBg/clickMisson");
        frames(2);  // the popup starts, then its new cells do
    }
    MissonView& list() { return *at("Canvas/m_missonView").getComponent<MissonView>(); }
    MissonItemView& cell(int n) {
        return *at(std::string(kGrid) + "/missonItem_" + std::to_string(n)).getComponent<MissonItemView>();
    }
    bool marked(int n) { return cell(n).m_selectSp->gameObject().activeSelf(); }
    std::size_t cellCount() { return at(kGrid).transform().childCount(); }
    std::shared_ptr<platform::Sprite> frameOf(int n) { return cell(n).gameObject().getComponent<platform::Image>()->sprite(); }
};

TEST_F(Misson, ANewPlayerSeesNothingPassedOnEitherPage) {
    // If flag 0 were counted, the first page would read "1 / 50" for a player who has passed
    // nothing.
    user.ChaPass[0] = 1;  // the unused first flag is never counted
    openList();
    EXPECT_EQ(cellCount(), 50u);
    EXPECT_EQ(list().m_jinduTxt->text(), "0 / 50");
    EXPECT_FLOAT_EQ(list().m_jindu->value(), 0.0f);
    for (int n : {1, 25, 50}) {
        EXPECT_EQ(cell(n).m_txt->text(), std::to_string(n));
        EXPECT_FALSE(marked(n)) << n;
    }
    // The second page has 20 cells, and the count must be exactly that: cells left over from the
    // first page would raise it.
    click("Canvas/m_missonView/Page/m_topBtnB");
    EXPECT_EQ(cellCount(), 20u);
    EXPECT_EQ(list().m_jinduTxt->text(), "0 / 20");
    EXPECT_EQ(list().m_topBtnA->sprite(), platform::Resources::load<platform::Sprite>("Texture/Ui/menu/bg_5"));
    EXPECT_EQ(list().m_topBtnTxtB->sprite(), platform::Resources::load<platform::Sprite>("Texture/Ui/menu/ziti_5"));
}

// A cell's mark follows ChaPass on either page, but the second page's count comes from ThmPass. So
// challenge 7 is marked there while the text says "0 / 20".
TEST_F(Misson, APassedChallengeIsMarkedOnBothPagesButCountsOnlyOnTheFirst) {
    user.ChaPass[7] = 1;
    openList();
    // Frames are compared by pointer, which works because loading the same path again gives the
    // same sprite object.
    const auto goldFrame = platform::Resources::load<platform::Sprite>(MissonItemView::kPassedFrame);
    EXPECT_EQ(list().m_jinduTxt->text(), "1 / 50");
    EXPECT_FLOAT_EQ(list().m_jindu->value(), 1.0f / 50.0f);
    EXPECT_TRUE(marked(7));
    EXPECT_EQ(frameOf(7), goldFrame);
    EXPECT_FALSE(marked(8));
    EXPECT_NE(frameOf(8), goldFrame);
    click("Canvas/m_missonView/Page/m_topBtnB");
    EXPECT_EQ(list().m_jinduTxt->text(), "0 / 20");
    EXPECT_TRUE(marked(7));
    user.ThmPass[3] = 1;
    // The flag was written straight into the record with the page already open, so the test leaves
    // the page and returns to have the count made again.
    click("Canvas/m_missonView/Page/m_topBtnA");
    click("Canvas/m_missonView/Page/m_topBtnB");
    EXPECT_EQ(list().m_jinduTxt->text(), "1 / 20");
}

TEST_F(Misson, ACellStartsItsChallengeOnceAndTheListReopensAfterTheRun) {
    openList();
    MissonItemView& three = cell(3);
    three.ClickStart();
    EXPECT_TRUE(three.m_isClick);
    EXPECT_EQ(gm.m_gameTp, 3);
    // Cleared between the taps: if the second one were obeyed, the value would be 3 again. The
    // cell reference is used only up to the next frames, which replace the scene.
    gm.m_gameTp = 0;
    three.ClickStart();  // a second tap before the switch
    EXPECT_EQ(gm.m_gameTp, 0);
    frames(2);
    EXPECT_EQ(world.activeScene(), kRunScene);
    // The list is remembered across the run, so the next menu opens it without a click.
    EXPECT_EQ(MainMenuView::m_showPage, 1);
    openMenu();
    EXPECT_TRUE(at("Canvas/m_missonView").activeSelf());
    EXPECT_EQ(list().m_showPage, 1);
    EXPECT_EQ(cellCount(), 50u) << "built afresh with the new scene";
}

TEST_F(Misson, ATapOnACellThroughThePointerStartsThatChallenge) {
    openList();
    click(at(std::string(kGrid) + "/missonItem_2"));
    EXPECT_EQ(gm.m_gameTp, 2);
    frames(1);
    EXPECT_EQ(world.activeScene(), kRunScene);
}

TEST_F(Misson, AChallengeWonFromTheListBringsTheListBackWithItsPassedMark) {
    openList();
    click(at(std::string(kGrid) + "/missonItem_1"));
    frames(2);
    ASSERT_EQ(world.activeScene(), kRunScene);
    MainView* run = gm.m_MainView.get();
    // The run screen is reached through the manager, and only after the frames above have brought
    // in the run scene.
    ASSERT_NE(run, nullptr);
    run->clickStartGame();  // a challenge begins at the first touch
    frames(2);
    gm.endGame(true);  // the ball reached the finish
    EXPECT_EQ(user.ChaPass[1], 1);
    // At sixty frames a second, 200 frames are about 3.3 s, just over the wait before the run
    // screen leaves.
    frames(200);  // the run screen goes home after 3 s
    ASSERT_EQ(world.activeScene(), kMainMenuScene);
    ASSERT_TRUE(at("Canvas/m_missonView").activeSelf());
    frames(1);
    EXPECT_EQ(list().m_jinduTxt->text(), "1 / 50");
    EXPECT_TRUE(marked(1));
    EXPECT_FALSE(marked(2));
    const std::string saved = platform::Prefs::GetString("SaveData", "");
    // The first 1 is flag 0, which this test never sets; the second is the challenge just won, and
    // the 0 after it shows that challenge 2 was not marked too.
    EXPECT_NE(saved.find("\"ChaPass\":[1,1,0"), std::string::npos) << saved.substr(0, 400);
}

}  // namespace
}  // namespace gyro::testing
