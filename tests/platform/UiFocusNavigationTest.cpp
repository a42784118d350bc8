// Keys and pads through the UI: the focus moves over the controls within reach in reading
// order, Return presses the focused one, and what a popup covers is out of reach.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

// Fixture for keyboard focus tests: one canvas, buttons that note their name when clicked, and a
// key helper that runs a frame so the focus can be read straight after it.
class FocusKeys : public testing_support::TestWorld {
protected:
    FocusKeys() {
        auto* o = world.createObject("Canvas");
        o->addComponent<RectTransform>();
        // Without scaling, canvas units are screen pixels, so button rectangles can be compared
        // directly with the 720x1280 screen.
        o->addComponent<Canvas>()->setScaleWithScreenSize(false);
        canvas = o;
        nav = &world.service<FocusNavigation>();
    }
    // A button placed by its lower-left corner on the 720x1280 screen; its clicks are noted.
    GameObject* button(GameObject* parent, const std::string& name, Rect r) {
        auto* o = parent->createChild(name);
        auto* rt = o->addComponent<RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        rt->setAnchoredPosition({r.x, r.y});
        o->addComponent<Image>();
        // The name is copied into the listener because the parameter is gone once this function
        // returns, while the click comes frames later.
        o->addComponent<Button>()->onClick().addListener([this, name] { pressed.push_back(name); });
        return o;
    }
    // Down and up are queued together and handled in a single frame, so one call is one complete
    // key stroke, and a stroke must count even when it ends in the frame it began.
    void key(KeyCode k) {
        world.service<Input>().scripted().queue(InputEvent::keyDown(k));
        world.service<Input>().scripted().queue(InputEvent::keyUp(k));
        frames(1);
    }
    // Gives "-" when nothing is focused, which no button in these tests is named, so a missing
    // focus shows up clearly in a failed comparison.
    std::string focusedName() const {
        const GameObject* f = nav->focused();
        return f ? f->name() : "-";
    }

    GameObject* canvas = nullptr;
    FocusNavigation* nav = nullptr;
    // Names in click order. A button clicked twice appears twice, so repeated and missing presses
    // both show.
    std::vector<std::string> pressed;
};

// The buttons are made in a different order from the one they are read in, so a walk in creation
// order would fail at the first step.
TEST_F(FocusKeys, TabAndArrowsStepThroughTheControlsInReadingOrderAndWrap) {
    button(canvas, "BottomRight", {400, 100, 200, 80});
    button(canvas, "Top", {260, 1000, 200, 80});
    button(canvas, "BottomLeft", {100, 104, 200, 80});  // a few pixels off the row still reads as one row
    struct Step {
        KeyCode key;
        const char* focused;
    };
    // Down and Right step forward like Tab, and Up and Left step back, whatever the direction on
    // the screen. From "BottomRight", the last in order, Right wraps to "Top", and Up from "Top"
    // wraps back to it.
    const std::vector<Step> steps = {
        {KeyCode::Tab, "Top"},   {KeyCode::Tab, "BottomLeft"}, {KeyCode::Down, "BottomRight"},
        {KeyCode::Right, "Top"}, {KeyCode::Up, "BottomRight"}, {KeyCode::Left, "BottomLeft"},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        key(steps[i].key);
        EXPECT_EQ(focusedName(), steps[i].focused) << "step " << i;
    }
    EXPECT_TRUE(pressed.empty()) << "moving the focus presses nothing";
}

TEST_F(FocusKeys, ReturnAndSpacePressTheFocusedControlOnlyAndAPointerPressHidesTheFocus) {
    button(canvas, "One", {100, 600, 200, 80});
    button(canvas, "Two", {400, 600, 200, 80});
    // Return with no focus must neither press a button nor count as taken, so other users of the
    // key can still act on it.
    key(KeyCode::Return);
    EXPECT_TRUE(pressed.empty()) << "nothing focused, nothing pressed";
    EXPECT_FALSE(nav->confirmTaken());
    key(KeyCode::Tab);
    key(KeyCode::Tab);
    key(KeyCode::Return);
    // Read in the same frame as the key, before the next stroke: this time the focus used the
    // Return.
    EXPECT_TRUE(nav->confirmTaken());
    key(KeyCode::Space);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Two", "Two"}));
    // The frame is looked up after a focus has been set, and the pointer is kept so its active
    // flag can be checked again once the focus is hidden.
    GameObject* frame = world.find("FocusFrame");
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->activeSelf()) << "the focus is shown";

    // The point (10, 10) is on neither button, so it is the pointer press as such that drops the
    // focus, not a click on another control.
    world.service<Input>().scripted().queue(InputEvent::pointerDown({10, 10}));
    frames(1);
    EXPECT_EQ(focusedName(), "-");
    EXPECT_FALSE(frame->activeSelf());
}

// One button for each reason to be out of reach: covered, inactive, not interactable, and beyond
// the 1280 pixels of screen height.
TEST_F(FocusKeys, ControlsUnderAPopupOrHiddenOrOffTheScreenAreOutOfReach) {
    button(canvas, "Under", {100, 600, 200, 80});
    GameObject* hidden = button(canvas, "Hidden", {100, 300, 200, 80});
    hidden->setActive(false);
    GameObject* locked = button(canvas, "Locked", {400, 300, 200, 80});
    locked->getComponent<Button>()->setInteractable(false);
    button(canvas, "Off", {100, 2000, 200, 80});
    // A popup: a full-screen dimming image with one button of its own.
    GameObject* popup = canvas->createChild("Popup");
    auto* rt = popup->addComponent<RectTransform>();
    // Anchors at opposite corners and a zero size delta stretch the popup over the whole canvas,
    // so its image covers "Under". Being made last puts it on top.
    rt->setAnchors({0, 0}, {1, 1});
    rt->setSizeDelta({0, 0});
    popup->addComponent<Image>();
    button(popup, "Close", {260, 900, 200, 80});

    key(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Close");
    key(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Close") << "the only control within reach";
    popup->setActive(false);
    // The focus is let go during a frame, so one has to run before it can be checked.
    frames(1);
    EXPECT_EQ(focusedName(), "-") << "a focused control that went away is no longer focused";
    // "Off" at y 2000 would come first in reading order if it counted, so landing on "Under" shows
    // it is skipped even with the popup gone.
    key(KeyCode::Tab);
    EXPECT_EQ(focusedName(), "Under");
    key(KeyCode::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Under"}));
}

// Controls clipped by a list must stay reachable by key, unlike those covered by a popup, and
// focusing one has to bring it into view.
TEST_F(FocusKeys, AControlScrolledOutOfItsListIsReachedAndScrolledIntoView) {
    // A 300-high list in view showing three of eight 100-high rows.
    GameObject* viewport = canvas->createChild("Viewport");
    auto* vrt = viewport->addComponent<RectTransform>();
    vrt->setAnchors({0, 0}, {0, 0});
    vrt->setPivot({0, 0});
    vrt->setSizeDelta({300, 300});
    vrt->setAnchoredPosition({200, 500});
    viewport->addComponent<Image>();
    viewport->addComponent<Mask>();
    auto* scroll = viewport->addComponent<ScrollRect>();
    GameObject* content = viewport->createChild("Content");
    auto* crt = content->addComponent<RectTransform>();
    // The content hangs from the top edge of the viewport, as wide as it and 800 high, so 500
    // units lie below the visible part at the start.
    crt->setAnchors({0, 1}, {1, 1});
    crt->setPivot({0.5f, 1.0f});
    crt->setSizeDelta({0, 800});
    scroll->setContent(crt);
    // Row 0 sits at y 700, right under the top edge, and row 7 at y 0. Tab order is thus row
    // order, and rows 3 to 7 begin out of view.
    for (int row = 0; row < 8; ++row)
        button(content, "Row" + std::to_string(row), {0, 700.0f - 100.0f * static_cast<float>(row), 300, 100});
    frames(1);
    for (int row = 0; row < 8; ++row) {
        key(KeyCode::Tab);
        ASSERT_EQ(focusedName(), "Row" + std::to_string(row));
        const auto item = nav->focused()->getComponent<RectTransform>()->screenRect();
        ASSERT_TRUE(item);
        // The viewport spans 500 to 800 on the screen, so these two checks demand that the focused
        // row is wholly inside it.
        EXPECT_GE(item->y, 500.0f - 0.01f) << "row " << row << " in view";
        EXPECT_LE(item->y + item->height, 800.0f + 0.01f) << "row " << row << " in view";
    }
    // The last row needs the full scroll range: 800 of content less 300 of view leaves 500.
    EXPECT_NEAR(scroll->scrollOffset(), 500.0f, 0.01f) << "scrolled to the last row";
    key(KeyCode::Return);
    EXPECT_EQ(pressed, (std::vector<std::string>{"Row7"}));
}

}  // namespace
