// The menu and its popups as drawn by the OpenGL backend on SDL's offscreen driver: the pages
// hide what lies under them, rounded pictures keep round corners at any size, the bottom
// captions stand clear of the edge and read over the tube, and a locked ball turns in its frame.

#include <string>

#include <gtest/gtest.h>

#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "screens/BallInfoView.h"
#include "screens/MenuFixture.h"
#include "support/OffscreenRenderer.h"

namespace gyro::testing {
namespace {

using testing_support::readArea;

class MenuLooks : public MenuFixture {
protected:
    void SetUp() override {
        r = testing_support::offscreenRenderer();
        if (!r) GTEST_SKIP() << "no OpenGL 3.3 context on the offscreen driver";
        openMenu();
        frames(30);  // the bars have slid home
    }
    platform::Rect rectOf(const std::string& path) {
        const auto rect = at(path).getComponent<platform::RectTransform>()->screenRect();
        if (!rect) throw std::runtime_error("no screen rectangle for " + path);
        return *rect;
    }
    testing_support::Pixels drawn(const platform::Rect& area) {
        r->render(world);
        return readArea(*r, area);
    }
    platform::GlRenderer* r = nullptr;
};

int differing(const testing_support::Pixels& a, const testing_support::Pixels& b, int tolerance) {
    int n = 0;
    for (std::size_t i = 0; i < a.rgba.size() && i < b.rgba.size(); ++i) {
        const glm::ivec4 d = glm::ivec4(a.rgba[i]) - glm::ivec4(b.rgba[i]);
        if (std::abs(d.r) > tolerance || std::abs(d.g) > tolerance || std::abs(d.b) > tolerance) ++n;
    }
    return n;
}

TEST_F(MenuLooks, APopupPageHidesTheMenuUnderIt) {
    struct Case {
        const char* button;
        const char* page;
        const char* back;
    };
    for (const Case c :
         {Case{"Canvas/SafeArea/m_downBg/clickShop", "Canvas/m_shopView/Page", "Canvas/m_shopView/Page/clickBack"},
          Case{"Canvas/SafeArea/m_downBg/clickMisson", "Canvas/m_missonView/Page", "Canvas/m_missonView/Page/clickBack"}}) {
        SCOPED_TRACE(c.page);
        click(c.button);
        frames(30);
        // Where the menu's title and coins lie under the page (the page's own top row of
        // buttons kept aside: the band just below them).
        const platform::Rect page = rectOf(c.page);
        const platform::Rect bar = rectOf("Canvas/SafeArea/m_topBg");
        const platform::Rect area =
            platform::Rect::fromMinMax({page.x + 30.0f, bar.y}, {page.x + page.width - 30.0f, page.y + page.height - 130.0f});
        ASSERT_GT(area.height, 20.0f);
        const auto shown = drawn(area);
        at("Canvas/SafeArea/m_topBg").setActive(false);
        const auto hidden = drawn(area);
        at("Canvas/SafeArea/m_topBg").setActive(true);
        EXPECT_EQ(differing(shown, hidden, 0), 0) << "the menu's top bar shows through the page";
        click(c.back);
    }
}

TEST_F(MenuLooks, RoundedPicturesKeepRoundCornersAtAnySize) {
    struct Case {
        const char* open;
        const char* picture;
        glm::vec2 fromCorner;  // from the picture's upper-left corner, right and down
        bool covered;          // whether the picture's colour is there
    };
    // Drawn whole, a 128-pixel rounded panel stretched over a big page would round its corners
    // over a sixth of the page's width and height and leave out a point 15 or 20 in from the
    // corner; sliced, its 25-unit corners cover it.
    const Case cases[] = {
        {"Canvas/SafeArea/m_downBg/clickShop", "Canvas/m_shopView/Page", {20, 20}, true},
        {"Canvas/SafeArea/m_downBg/clickShop", "Canvas/m_shopView/Page", {2, 2}, false},
        {"Canvas/SafeArea/m_downBg/clickSysSet", "Canvas/m_sysSetView/SecPage", {15, 15}, true},
        {"Canvas/SafeArea/m_downBg/clickSysSet", "Canvas/m_sysSetView/SecPage", {3, 3}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.picture) + " at " + std::to_string(c.fromCorner.x) + "," + std::to_string(c.fromCorner.y));
        click(c.open);
        frames(30);
        const platform::Rect rect = rectOf(c.picture);
        const glm::vec4 tint = at(c.picture).getComponent<platform::Image>()->color();
        const platform::Rect spot{rect.x + c.fromCorner.x, rect.y + rect.height - c.fromCorner.y - 1.0f, 1.0f, 1.0f};
        const glm::u8vec4 p = drawn(spot).rgba.at(0);
        const float off = glm::length(glm::vec3(p) / 255.0f - glm::vec3(tint));
        EXPECT_EQ(off < 0.06f, c.covered) << int(p.r) << "," << int(p.g) << "," << int(p.b);
        openMenu();
        frames(30);
    }
}

TEST_F(MenuLooks, TheBottomCaptionsStandClearOfTheEdgeAndReadOverTheTube) {
    for (const char* word : {"Shop", "Levels", "Settings"}) {
        SCOPED_TRACE(word);
        platform::GameObject& label = at(std::string("Canvas/SafeArea/m_downBg/Label") + word);
        const platform::Rect rect = rectOf(std::string("Canvas/SafeArea/m_downBg/Label") + word);
        const platform::Rect around =
            platform::Rect::fromMinMax({rect.x, 0.0f}, {rect.x + rect.width, rect.y + rect.height + 4.0f});
        const auto shown = drawn(around);
        label.setActive(false);
        const auto hidden = drawn(around);
        label.setActive(true);
        // Nothing of the caption in the lowest eight rows of the screen.
        int low = 0, changed = 0, standing = 0;
        for (int y = 0; y < shown.height; ++y)
            for (int x = 0; x < shown.width; ++x) {
                const glm::u8vec4 a = shown.at(x, y), b = hidden.at(x, y);
                if (glm::length(glm::vec3(a) - glm::vec3(b)) < 30.0f) continue;
                ++changed;
                if (y < 8) ++low;
                if (testing_support::contrast(a, b) >= 3.0) ++standing;
            }
        ASSERT_GT(changed, 0) << "the caption draws nothing";
        EXPECT_EQ(low, 0) << "the caption reaches the bottom edge";
        EXPECT_GE(standing, changed / 3) << standing << " of " << changed << " pixels stand out from the tube";
    }
}

// A locked ball's popup shows the ball turning inside its frame: the frame's middle is not the
// frame's own blank picture, and the picture changes as the model turns.
TEST_F(MenuLooks, TheLockedBallPopupShowsItsModelTurningInTheFrame) {
    click("Canvas/SafeArea/m_downBg/clickShop");
    click("Canvas/m_shopView/Page/Viewport/m_shopItemBg/shopItem_4");
    frames(5);
    ASSERT_TRUE(at("m_ballInfoView").activeSelf());
    const platform::Rect frame = rectOf("m_ballInfoView/Popup/Page/Frame");
    const platform::Rect middle{frame.x + frame.width * 0.25f, frame.y + frame.height * 0.25f, frame.width * 0.5f,
                                frame.height * 0.5f};
    const auto withModel = drawn(middle);
    auto* info = at("m_ballInfoView").getComponent<BallInfoView>();
    ASSERT_NE(info->m_ballObj.get(), nullptr);
    info->m_ballObj->setActive(false);
    const auto blank = drawn(middle);
    info->m_ballObj->setActive(true);
    const int area = middle.width > 0 ? static_cast<int>(withModel.rgba.size()) : 0;
    EXPECT_GT(differing(withModel, blank, 20), area / 3) << "the frame's middle shows no model";
    frames(5);  // a twelfth of a turn: less than one square of a checkered ball
    EXPECT_GT(differing(drawn(middle), withModel, 20), area / 20) << "the model does not turn";
}

}  // namespace
}  // namespace gyro::testing
