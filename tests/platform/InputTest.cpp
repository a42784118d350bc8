// Frame-by-frame input state from queued events.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "support/TestWorld.h"

namespace {

using platform::Input;
using platform::InputEvent;
using platform::KeyCode;

// Queues scripted events, steps a world and checks what Input reports for that frame. Events wait
// in the queue until a step takes them in, so a test queues first, steps next and reads last.
// Presses and releases are reported for one frame, while held buttons, keys, stick position and
// focus last until another event changes them. The table tests build a new world for each case,
// and the others share the fixture's world and its log.
class InputFrames : public testing_support::TestWorld {
protected:
    Input& input() { return world.service<Input>(); }
};

TEST_F(InputFrames, ButtonsReportPressHoldAndReleasePerFrame) {
    // perFrame holds the events queued before each step, and expected what is read after it: D for
    // pressed in this frame, H for held at its end, U for released in it, and a dash for none of
    // these. A press and release inside one frame gives DU without H, since the button is already
    // up when the frame is read.
    struct Case {
        const char* name;
        std::vector<std::vector<InputEvent>> perFrame;
        std::vector<std::string> expected;
    };
    const glm::vec2 p{10, 20};
    const std::vector<Case> cases = {
        {"press, hold, release", {{InputEvent::pointerDown(p)}, {}, {InputEvent::pointerUp(p)}, {}}, {"DH", "H", "U", "-"}},
        {"press and release inside one frame count for that frame",
         {{InputEvent::pointerDown(p), InputEvent::pointerUp(p)}, {}},
         {"DU", "-"}},
        {"a second press while held is ignored",
         {{InputEvent::pointerDown(p)}, {InputEvent::pointerDown(p)}, {InputEvent::pointerUp(p)}},
         {"DH", "H", "U"}},
        {"a release without a press is ignored", {{InputEvent::pointerUp(p)}, {InputEvent::pointerDown(p)}}, {"-", "DH"}},
        {"other buttons leave the primary one alone",
         {{InputEvent::pointerDown(p, 1)}, {InputEvent::pointerUp(p, 1)}},
         {"-", "-"}},
    };
    for (const auto& c : cases) {
        platform::World fresh;  // each case starts with nothing held
        // The new world has to be the current one while it is stepped. The fixture's world is put
        // back at the end of the loop body, before fresh is destroyed, so the current world does
        // not point at a dead object. The checks in between are EXPECT, which carry on after a
        // failure and so cannot skip that.
        platform::World::setCurrent(&fresh);
        Input& in = fresh.service<Input>();
        for (std::size_t f = 0; f < c.perFrame.size(); ++f) {
            for (const auto& e : c.perFrame[f]) in.scripted().queue(e);
            // A frame with no events is stepped too; that is where a press must stop being
            // reported while the hold goes on.
            fresh.step(1.0f / 60.0f);
            std::string s;
            if (in.getMouseButtonDown(0)) s += 'D';
            if (in.getMouseButton(0)) s += 'H';
            if (in.getMouseButtonUp(0)) s += 'U';
            EXPECT_EQ(s.empty() ? "-" : s, c.expected[f]) << c.name << ", frame " << f;
        }
        platform::World::setCurrent(&world);
    }
}

TEST_F(InputFrames, ThePointerPositionAndItsMovementAreThoseOfTheLastEvent) {
    input().scripted().queue(InputEvent::pointerDown({100, 200}));
    frames(1);
    EXPECT_EQ(input().mousePosition(), glm::vec2(100, 200));
    input().scripted().queue(InputEvent::pointerMove({110, 200}));
    input().scripted().queue(InputEvent::pointerMove({125, 190}));
    frames(1);
    EXPECT_EQ(input().mousePosition(), glm::vec2(125, 190));
    // The movement covers the whole frame, not just the last event: from (100, 200) at the end of
    // the previous frame to (125, 190) is (25, -10). The last move alone would give (15, -10).
    EXPECT_EQ(input().mouseDelta(), glm::vec2(25, -10));
    // With no event in the frame the movement must fall to zero, or a pointer at rest would seem
    // to keep moving.
    frames(1);
    EXPECT_EQ(input().mouseDelta(), glm::vec2(0, 0));
    EXPECT_TRUE(input().getMouseButton(0));
}

TEST_F(InputFrames, TheBackKeyIsHeldUntilReleased) {
    input().scripted().queue(InputEvent::keyDown(KeyCode::Escape));
    frames(1);
    EXPECT_TRUE(input().getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().getKey(KeyCode::Escape));
    frames(3);
    EXPECT_FALSE(input().getKeyDown(KeyCode::Escape));
    EXPECT_TRUE(input().getKey(KeyCode::Escape));  // held: still true every frame
    input().scripted().queue(InputEvent::keyUp(KeyCode::Escape));
    frames(1);
    EXPECT_TRUE(input().getKeyUp(KeyCode::Escape));
    EXPECT_FALSE(input().getKey(KeyCode::Escape));
}

TEST_F(InputFrames, EventsQueuedForLaterFramesArriveThen) {
    // The second argument is the number of frames to let pass first: with 2, the first two steps
    // see nothing and the third takes the press.
    input().scripted().queue(InputEvent::pointerDown({1, 1}), 2);
    frames(2);
    EXPECT_FALSE(input().getMouseButton(0));
    frames(1);
    EXPECT_TRUE(input().getMouseButtonDown(0));
}

TEST_F(InputFrames, MalformedEventsAreLoggedAndDropped) {
    // Three ways to be malformed: a position that is not a number, a button number that is
    // refused, and an infinite scroll amount.
    input().scripted().queue(InputEvent::pointerDown({std::nanf(""), 5}));
    input().scripted().queue(InputEvent::pointerDown({5, 5}, 7));
    input().scripted().queue(InputEvent::scroll({5, 5}, {0, INFINITY}));
    frames(1);
    EXPECT_FALSE(input().getMouseButton(0));
    // A dropped event must leave no trace at all. The second press has a good position, yet it may
    // not make the pointer present either.
    EXPECT_FALSE(input().pointerPresent());
    EXPECT_TRUE(input().frameEvents().empty());
    EXPECT_TRUE(logged(platform::log::Level::Warn, "finite position"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "button 7"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "scroll"));
}

TEST_F(InputFrames, TheScreenRefusesASizeWithoutPixels) {
    auto& screen = world.service<platform::Screen>();
    EXPECT_EQ(screen.width(), 720);
    EXPECT_EQ(screen.height(), 1280);
    screen.setSize(0, 100);
    // One zero side is enough for a refusal, and the earlier width stays in place.
    EXPECT_EQ(screen.width(), 720);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "refused"));
}

// Each case: the events of one frame, then what the actions read in that frame.
TEST_F(InputFrames, ActionsReadKeysPadButtonsAndTheStickThroughOneTable) {
    using platform::Action;
    using platform::PadAxis;
    using platform::PadButton;
    // steer is the state at the end of the frame, so it carries over to later frames without new
    // events. backPressed and pausePressed are true just in the frame of the press.
    struct Frame {
        std::vector<InputEvent> events;
        float steer;
        bool backPressed;
        bool pausePressed;
    };
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    // Steering adds up the opposite sides and is limited to -1 to 1: Left with Right gives 0, and
    // A with Left gives -1, not -2. For the stick, 0.2 reads 0 and 0.625 reads 0.5, which fits a
    // dead zone of 0.25 with the rest stretched to full range: (0.625 - 0.25) / (1 - 0.25) = 0.5.
    const std::vector<Case> cases = {
        {"left and right keys steer, both together cancel",
         {{{InputEvent::keyDown(KeyCode::Left)}, -1, false, false},
          {{InputEvent::keyDown(KeyCode::Right)}, 0, false, false},
          {{InputEvent::keyUp(KeyCode::Left)}, 1, false, false},
          {{InputEvent::keyUp(KeyCode::Right)}, 0, false, false}}},
        {"A with Left is still full speed, D steers right",
         {{{InputEvent::keyDown(KeyCode::A), InputEvent::keyDown(KeyCode::Left)}, -1, false, false},
          {{InputEvent::keyUp(KeyCode::A), InputEvent::keyUp(KeyCode::Left), InputEvent::keyDown(KeyCode::D)}, 1, false, false}}},
        {"the stick inside the dead zone is at rest, past it rescaled, the d-pad is full",
         {{{InputEvent::padAxisMotion(PadAxis::LeftX, 0.2f)}, 0, false, false},
          {{InputEvent::padAxisMotion(PadAxis::LeftX, -1.0f)}, -1, false, false},
          {{InputEvent::padAxisMotion(PadAxis::LeftX, 0.625f)}, 0.5f, false, false},
          {{InputEvent::padAxisMotion(PadAxis::LeftX, 0.0f), InputEvent::padDown(PadButton::DpadRight)}, 1, false, false}}},
        {"a pad that goes away releases what it held",
         {{{InputEvent::padAxisMotion(PadAxis::LeftX, -1.0f), InputEvent::padDown(PadButton::DpadLeft)}, -1, false, false},
          {{InputEvent::padDisconnected()}, 0, false, false}}},
        {"Escape and the pad's B are back, P and Start pause, each pressed in one frame only",
         {{{InputEvent::keyDown(KeyCode::Escape)}, 0, true, false},
          {{}, 0, false, false},
          {{InputEvent::keyUp(KeyCode::Escape), InputEvent::padDown(PadButton::B)}, 0, true, false},
          {{InputEvent::padDown(PadButton::Start), InputEvent::keyDown(KeyCode::P)}, 0, false, true},
          {{}, 0, false, false}}},
        {"a tap between two frames is one press",
         {{{InputEvent::keyDown(KeyCode::P), InputEvent::keyUp(KeyCode::P)}, 0, false, true}, {{}, 0, false, false}}},
    };
    for (const Case& c : cases) {
        platform::World fresh;
        platform::World::setCurrent(&fresh);
        Input& in = fresh.service<Input>();
        // The frames of a case share one world, so a key pressed in one frame is still down in the
        // next until its release is queued.
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            for (const auto& e : c.frames[f].events) in.scripted().queue(e);
            fresh.step(1.0f / 60.0f);
            // The rescaled stick value comes from a division, so it is compared with a tolerance.
            EXPECT_NEAR(in.axis(Action::Steer), c.frames[f].steer, 1e-5f) << c.name << ", frame " << f;
            EXPECT_EQ(in.actionPressed(Action::Back), c.frames[f].backPressed) << c.name << ", frame " << f;
            EXPECT_EQ(in.actionPressed(Action::Pause), c.frames[f].pausePressed) << c.name << ", frame " << f;
        }
        platform::World::setCurrent(&world);
    }
}

TEST_F(InputFrames, BadPadEventsAreLoggedAndDropped) {
    input().scripted().queue(InputEvent::padAxisMotion(platform::PadAxis::LeftX, std::nanf("")));
    input().scripted().queue(InputEvent::padUp(platform::PadButton::A));
    InputEvent unknown = InputEvent::padDown(platform::PadButton::A);
    // The event is built with a valid button and then overwritten, to get a value that PadButton
    // has no name for.
    unknown.padButton = static_cast<platform::PadButton>(99);
    input().scripted().queue(unknown);
    frames(1);
    EXPECT_EQ(input().padAxis(platform::PadAxis::LeftX), 0.0f);
    // None of the three reaches the frame's events, not even the release, whose button is a valid
    // one but was not held.
    EXPECT_TRUE(input().frameEvents().empty());
    EXPECT_TRUE(logged(platform::log::Level::Warn, "finite value"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "pad button released while not held"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "unknown pad button"));
}

TEST_F(InputFrames, TheWindowFocusIsLostForAFrameEvenWhenItComesBackInIt) {
    EXPECT_TRUE(input().hasFocus());
    input().scripted().queue(InputEvent::focusLost());
    input().scripted().queue(InputEvent::focusGained());
    frames(1);
    // The loss is remembered for the frame although hasFocus() is true again by its end. Code that
    // looked at hasFocus() alone would miss such a short loss.
    EXPECT_TRUE(input().focusLostThisFrame());
    EXPECT_TRUE(input().hasFocus());
    frames(1);
    EXPECT_FALSE(input().focusLostThisFrame());
    input().scripted().queue(InputEvent::focusLost());
    // The loss arrives in the first of these frames and must still hold in the second, which has
    // no events.
    frames(2);
    EXPECT_FALSE(input().hasFocus());
}

}  // namespace
