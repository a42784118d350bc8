// The help view: the dot of the page shown is lit, every other dot is not, and the back
// button takes the whole panel away.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"
#include "screens/HelpView.h"
#include "screens/ScreenFixture.h"

namespace {

using gyro::HelpView;

class Help : public screens_test::ScreenFixture {
protected:
    // The view sits on a child of the panel, as ClickBack has to remove the parent object and not
    // just the page. Dots start without a picture until the first page change.
    HelpView& build(int dots) {
        panel = world.createObject("HelpPanel");
        platform::GameObject* page = panel->createChild("HelpView");
        auto* view = page->addComponent<HelpView>();
        for (int i = 0; i < dots; ++i) view->m_Point.emplace_back(page->createChild("Dot")->addComponent<platform::Image>());
        return *view;
    }
    // "o" for a dark dot, "X" for the lit one.
    static std::string dotsOf(const HelpView& view) {
        std::string out;
        // A dot without a picture gives "?" and one with a foreign picture "!", so a mismatch
        // shows what went wrong. The dots must still exist, since each reference is followed.
        for (const auto& d : view.m_Point) {
            const auto& s = d.get()->sprite();
            out += !s ? '?' : s->name() == HelpView::kDotOn ? 'X' : s->name() == HelpView::kDotOff ? 'o' : '!';
        }
        return out;
    }
    platform::GameObject* panel = nullptr;
};

TEST_F(Help, OnlyTheDotOfThePageShownIsLit) {
    HelpView& view = build(4);
    struct Case {
        int index;
        const char* dots;
    };
    // One view goes through the cases in turn, so a step such as page 2 to page 0 also proves that
    // the old dot goes dark. Pages 4 and -1 lie outside the four dots and leave them all dark.
    const Case cases[] = {{2, "ooXo"}, {0, "Xooo"}, {3, "oooX"}, {4, "oooo"}, {-1, "oooo"}, {1, "oXoo"}};
    for (const Case& c : cases) {
        view.onChangePage(c.index);
        EXPECT_EQ(dotsOf(view), c.dots) << "page " << c.index;
    }
}

TEST_F(Help, ADotThatIsGoneIsPassedOver) {
    HelpView& view = build(3);
    // The reference in the middle is now empty, so the two dots left are checked one by one
    // instead of through dotsOf.
    world.destroyImmediate(&view.m_Point[1].get()->gameObject());
    view.onChangePage(2);
    EXPECT_EQ(view.m_Point[0].get()->sprite()->name(), HelpView::kDotOff);
    EXPECT_EQ(view.m_Point[2].get()->sprite()->name(), HelpView::kDotOn);
}

TEST_F(Help, BackTakesTheWholePanelAtTheFramesEnd) {
    HelpView& view = build(2);
    const platform::Ref<platform::GameObject> p(panel);
    frames(1);
    ASSERT_EQ(HelpView::Instance(), &view);
    view.ClickBack();
    // Still alive straight after the call: the destruction waits for the end of the frame.
    EXPECT_NE(p.get(), nullptr);
    frames(1);
    EXPECT_EQ(p.get(), nullptr);
    EXPECT_EQ(HelpView::Instance(), nullptr);
}

}  // namespace
