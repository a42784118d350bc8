// The key bindings page on real frames, built by its scene builder: what a capture takes (the
// next key or pad button, never the press that started it), what cancels it (a tap of Escape or
// the pad's B, a pointer press), holding Escape or B to bind them, conflicts refused by name,
// the stored settings on disk and the input actions following them, and the reset.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/FileIo.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Text.h"
#include "scenes/MenuPopups.h"
#include "scenes/UiBuild.h"
#include "screens/KeyBindingsView.h"
#include "screens/ScreenFixture.h"
#include "services/InputSettings.h"
#include "services/SettingsService.h"

namespace {

using gyro::KeyBindingsView;
using platform::Action;
using platform::InputEvent;
using platform::KeyCode;
using platform::PadButton;

// Holds the page built by its scene builder under a bare canvas. Tests start captures through the
// view, queue scripted input that takes effect on the next frame, and read the result from three
// places: the tip, the row labels and the settings file.
class KeyBindingsPage : public screens_test::ScreenFixture {
protected:
    KeyBindingsPage() {
        platform::GameObject* canvas = gyro::ui::canvas(nullptr, "Canvas");
        root = gyro::buildKeyBindingsView(*canvas);
        root->setActive(true);
        frames(1);
    }

    KeyBindingsView& view() { return *root->getComponent<KeyBindingsView>(); }
    platform::Input& input() { return world.service<platform::Input>(); }
    void queue(const InputEvent& e) { input().scripted().queue(e); }
    std::string tip() { return view().m_tipTxt.get()->text(); }
    // The labels are ordered by action index, so the name is turned into an index first; an
    // unknown action has none and must not be passed.
    std::string keysOf(const char* action) { return view().m_keyTxts.at(*platform::KeyBindings::indexOf(action)).get()->text(); }
    platform::GameObject* rowButton(const char* action, const char* button) {
        platform::Transform* t = root->transform().find(std::string("Page/Row_") + action + "/" + button);
        return t ? &t->gameObject() : nullptr;
    }
    // The bindings field of settings.json as it is on disk.
    std::vector<gyro::ActionBinding> stored() {
        // An unreadable file gives an empty list, the same as a file without changed bindings, so
        // an empty result means something only after a filled one was seen.
        std::vector<std::string> problems;
        const auto read = platform::FileIo::readWhole(gyro::SettingsService::Instance().filePath());
        return read.bytes ? gyro::SettingsService::parse(*read.bytes, problems).bindings : std::vector<gyro::ActionBinding>{};
    }

    platform::GameObject* root = nullptr;
};

TEST_F(KeyBindingsPage, ACaptureTakesTheNextPressOrIsCancelled) {
    // The events are queued once, before the first of the repeated frames. {{}, 40} therefore
    // means 40 frames without new input, during which a key already down stays held.
    struct Frame {
        std::vector<InputEvent> events;
        int repeat = 1;
    };
    struct Case {
        const char* name;
        const char* action;
        bool add;
        bool backOnBackspace;  // Back moved off Escape first
        std::vector<Frame> frames;
        std::string tip;
        std::string pauseKeys;  // shown on Pause's row afterwards
    };
    const auto down = InputEvent::keyDown, up = InputEvent::keyUp;
    // Set replaces only the keys and leaves the pad button: P, Pad Start becomes Z, Pad Start,
    // while Add gives P, Z, Pad Start. The hold cases sit on both sides of the limit: Escape
    // released after 40 more frames cancels, after 70 it counts as the answer and goes through the
    // same conflict check as any key.
    const std::vector<Case> cases = {
        {"a key replaces the keys",
         "pause",
         false,
         false,
         {{{down(KeyCode::Z)}}, {{up(KeyCode::Z)}}},
         "Pause: Z, Pad Start",
         "Z, Pad Start"},
        {"Add keeps them",
         "pause",
         true,
         false,
         {{{down(KeyCode::Z), up(KeyCode::Z)}}},
         "Pause: P, Z, Pad Start",
         "P, Z, Pad Start"},
        {"a key of an action of the same context is refused",
         "pause",
         false,
         false,
         {{{down(KeyCode::Return)}}, {{up(KeyCode::Return)}}},
         "Return is already used by Confirm",
         "P, Pad Start"},
        {"so is a pad button",
         "pause",
         false,
         false,
         {{{InputEvent::padDown(PadButton::DpadUp)}}},
         "Pad Up is already used by Previous button",
         "P, Pad Start"},
        {"a tap of Escape cancels",
         "pause",
         false,
         false,
         {{{down(KeyCode::Escape), up(KeyCode::Escape)}}},
         "Cancelled",
         "P, Pad Start"},
        {"Escape let go within the hold cancels",
         "pause",
         false,
         false,
         {{{down(KeyCode::Escape)}}, {{}, 40}, {{up(KeyCode::Escape)}}},
         "Cancelled",
         "P, Pad Start"},
        {"Escape held binds it, here refused: it is Back's",
         "pause",
         false,
         false,
         {{{down(KeyCode::Escape)}}, {{}, 70}},
         "Escape is already used by Back",
         "P, Pad Start"},
        {"Escape held binds it once Back has another key",
         "pause",
         false,
         true,
         {{{down(KeyCode::Escape)}}, {{}, 70}},
         "Pause: Escape, Pad Start",
         "Escape, Pad Start"},
        {"the pad's B follows the same rule",
         "pause",
         false,
         true,
         {{{InputEvent::padDown(PadButton::B), InputEvent::padUp(PadButton::B)}}},
         "Cancelled",
         "P, Pad Start"},
        {"a pointer press cancels",
         "pause",
         false,
         false,
         {{{InputEvent::pointerDown({5, 5})}}, {{InputEvent::pointerUp({5, 5})}}},
         "Cancelled",
         "P, Pad Start"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Bindings outlive a case, so each one begins from the defaults; otherwise the Z bound by
        // the first would change what the later ones expect.
        gyro::InputSettings::store(platform::KeyBindings());
        if (c.backOnBackspace) {
            platform::KeyBindings kb;
            // Backspace takes the place of Escape as Back's key, which leaves Escape free for
            // Pause to take without a conflict.
            ASSERT_TRUE(
                kb.bind(*platform::KeyBindings::indexOf("back"), platform::KeyBindings::Trigger::key(KeyCode::Backspace), false));
            gyro::InputSettings::store(kb);
        }
        root->setActive(false);  // opened afresh, the page shows what is stored
        root->setActive(true);
        const std::size_t row = *platform::KeyBindings::indexOf(c.action);
        c.add ? view().clickAdd(row) : view().clickSet(row);
        EXPECT_TRUE(view().capturing());
        // Gathered over all frames, because a press is reported only briefly and a check after the
        // loop would miss it. Back and Confirm are watched since Escape and Return are their keys.
        bool actionsSeen = false;
        for (const Frame& f : c.frames)
            for (int i = 0; i < f.repeat; ++i) {
                for (const InputEvent& e : i == 0 ? f.events : std::vector<InputEvent>{}) queue(e);
                frames(1);
                actionsSeen = actionsSeen || input().actionPressed(Action::Back) || input().actionPressed(Action::Confirm);
            }
        EXPECT_FALSE(view().capturing());
        EXPECT_FALSE(actionsSeen) << "the captured press reaches no action";
        EXPECT_EQ(tip(), c.tip);
        EXPECT_EQ(keysOf("pause"), c.pauseKeys);
        // Whatever is still held goes up before the next case.
        for (KeyCode k : {KeyCode::Escape})
            if (input().getKey(k)) queue(up(k));
        // The refused pad case never sends its release, and a button still down would reach into
        // the next capture.
        if (input().getPadButton(PadButton::DpadUp)) queue(InputEvent::padUp(PadButton::DpadUp));
        frames(1);
    }
}

TEST_F(KeyBindingsPage, TheReturnThatStartsACaptureIsNotItsAnswer) {
    // With the focus on the Set button, Return presses it as a player without a mouse would, so
    // the same key both starts the capture and could be mistaken for its answer.
    platform::FocusNavigation::current().setFocus(rowButton("steerLeft", "clickSet"));
    queue(InputEvent::keyDown(KeyCode::Return));
    frames(1);
    EXPECT_TRUE(view().capturing());
    EXPECT_EQ(tip(), "Press a key or pad button for Steer left\nTap Escape or B: cancel. Hold it: bind it.");
    queue(InputEvent::keyUp(KeyCode::Return));
    // Neither the release nor the frames after it may end the capture; it waits for a fresh press.
    frames(3);
    EXPECT_TRUE(view().capturing());
    queue(InputEvent::keyDown(KeyCode::Q));
    frames(1);
    EXPECT_EQ(tip(), "Steer left: Q, Pad Left");
    // Held from the capture on, Q steers from the next frame, and Left no longer does.
    frames(1);
    EXPECT_FLOAT_EQ(input().axis(Action::Steer), -1.0f);
    queue(InputEvent::keyUp(KeyCode::Q));
    queue(InputEvent::keyDown(KeyCode::Left));
    frames(1);
    EXPECT_FLOAT_EQ(input().axis(Action::Steer), 0.0f);
    // Only the changed action is written, with all its bindings: the new key and the pad button
    // that the capture left alone.
    const std::vector<gyro::ActionBinding> want = {{"steerLeft", {"key:q", "pad:dpleft"}}};
    EXPECT_EQ(stored(), want);
}

TEST_F(KeyBindingsPage, ResetBringsBackTheDefaultsAndLeavingEndsACapture) {
    view().clickSet(*platform::KeyBindings::indexOf("pause"));
    frames(1);
    queue(InputEvent::keyDown(KeyCode::Z));
    frames(1);
    ASSERT_EQ(keysOf("pause"), "Z, Pad Start");
    // Proves that the file is read and holds the change, so the empty list after the reset really
    // means the defaults.
    ASSERT_FALSE(stored().empty());

    view().clickReset();
    EXPECT_EQ(tip(), "Keys reset to defaults");
    EXPECT_EQ(keysOf("pause"), "P, Pad Start");
    EXPECT_TRUE(stored().empty());
    // Z goes up and P down in one frame, and Pause must answer at once: the reset reaches the live
    // input and not only the labels and the file.
    queue(InputEvent::keyUp(KeyCode::Z));
    queue(InputEvent::keyDown(KeyCode::P));
    frames(1);
    EXPECT_TRUE(input().actionPressed(Action::Pause));

    view().clickAdd(*platform::KeyBindings::indexOf("retry"));
    // A capture suspends the input actions, so closing the page has to end it; otherwise the rest
    // of the game would get no actions.
    root->setActive(false);
    frames(1);
    EXPECT_FALSE(view().capturing());
    EXPECT_FALSE(input().actionsSuspended()) << "a page closed mid-capture leaves the actions on";
}

}  // namespace
