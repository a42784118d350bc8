// Rebinding keys and pad buttons: conflicts by context, the settings document, and the table
// the actions read.

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/input/KeyBindings.h"
#include "platform/input/KeyNames.h"
#include "support/TestWorld.h"

namespace {

using platform::Action;
using platform::BindingEntry;
using platform::InputEvent;
using platform::KeyBindings;
using platform::KeyCode;
using platform::PadButton;
using Trigger = KeyBindings::Trigger;

// Looks up an action's row in the rebindables. An unknown name fails the test here, yet the value
// falls back to 0, so the caller goes on with the first row rather than reading an empty optional.
std::size_t at(const char* name) {
    const auto i = KeyBindings::indexOf(name);
    EXPECT_TRUE(i.has_value()) << name;
    return i.value_or(0);
}

// Joins the triggers with single spaces in the order triggers() gives them, so the expected
// strings below also pin that order: keys first, then pad buttons.
std::string names(const KeyBindings& kb, const char* action) {
    std::string out;
    for (const Trigger& t : kb.triggers(at(action))) out += (out.empty() ? "" : " ") + t.name();
    return out;
}

class KeyBindingsTest : public testing_support::TestWorld {};

TEST_F(KeyBindingsTest, EveryNameReadsBackAsItsKeyAndTheDefaultsHoldNoConflict) {
    for (int k = 0; k < platform::kKeyCount; ++k) {
        const auto key = static_cast<KeyCode>(k);
        const auto back = Trigger::fromName("key:" + std::string(platform::KeyNames::name(key)));
        ASSERT_TRUE(back.has_value()) << k;
        EXPECT_EQ(*back, Trigger::key(key)) << platform::KeyNames::name(key);
    }
    for (int b = 0; b < platform::kPadButtonCount; ++b) {
        const auto button = static_cast<PadButton>(b);
        EXPECT_EQ(Trigger::fromName("pad:" + std::string(platform::KeyNames::name(button))), Trigger::pad(button));
    }
    // The prefix picks the set of names searched: start is known only as a pad button and left
    // only as a key, its pad counterpart being dpleft, so both are refused under the wrong prefix.
    // A name with no prefix is refused as well.
    for (const char* bad : {"key:hyper", "a", "pad:", "key:start", "pad:left", ""})
        EXPECT_FALSE(Trigger::fromName(bad).has_value()) << bad;

    const KeyBindings defaults;
    // An action's own trigger must not count as a conflict with itself, and two actions may share
    // a default where their contexts differ: the left arrow serves both steerLeft and
    // focusPrevious.
    for (std::size_t r = 0; r < KeyBindings::rebindables().size(); ++r) {
        EXPECT_FALSE(defaults.triggers(r).empty()) << KeyBindings::rebindables()[r].name;
        for (const Trigger& t : defaults.triggers(r))
            EXPECT_FALSE(defaults.conflict(r, t).has_value()) << KeyBindings::rebindables()[r].name << " " << t.name();
    }
    EXPECT_TRUE(defaults.toDocument().empty());
}

TEST_F(KeyBindingsTest, ABindingIsRefusedWhereAnActionOfTheSameContextHasTheKey) {
    struct Case {
        const char* action;
        Trigger trigger;
        // False replaces the action's triggers of the same device and keeps the other device's:
        // key X on steerLeft gives key:x pad:dpleft. True appends behind those of that device, so
        // X comes after key:a and before pad:dpleft.
        bool add;
        const char* conflictWith;  // nullptr: accepted
        const char* after;         // the action's triggers afterwards
    };
    // A refused bind must leave the row as it was, so those cases expect the defaults in the last
    // column. Adding a key the action already has is accepted without listing it twice.
    const std::vector<Case> cases = {
        {"steerLeft", Trigger::key(KeyCode::X), false, nullptr, "key:x pad:dpleft"},
        {"steerLeft", Trigger::key(KeyCode::X), true, nullptr, "key:left key:a key:x pad:dpleft"},
        {"steerLeft", Trigger::key(KeyCode::Tab), false, nullptr, "key:tab pad:dpleft"},  // focus moves only on menus
        {"steerLeft", Trigger::key(KeyCode::P), false, "pause", "key:left key:a pad:dpleft"},
        {"steerRight", Trigger::key(KeyCode::A), true, "steerLeft", "key:right key:d pad:dpright"},
        {"back", Trigger::key(KeyCode::Return), false, "confirm", "key:escape pad:b"},
        {"retry", Trigger::key(KeyCode::Left), false, "focusPrevious", "key:r"},
        {"retry", Trigger::key(KeyCode::A), false, nullptr, "key:a"},  // steering is read in a run only
        {"pause", Trigger::pad(PadButton::A), true, "confirm", "key:p pad:start"},
        {"fullscreen", Trigger::key(KeyCode::Tab), false, "focusNext", "key:f11"},
        {"confirm", Trigger::key(KeyCode::Space), true, nullptr, "key:return key:space pad:a"},  // already its own
        {"back", Trigger::pad(PadButton::Start), false, "pause", "key:escape pad:b"},
        {"steerRight", Trigger::pad(PadButton::DpadUp), true, nullptr, "key:right key:d pad:dpright pad:dpup"},
        {"steerRight", Trigger::pad(PadButton::DpadUp), false, nullptr, "key:right key:d pad:dpup"},
    };
    for (const Case& c : cases) {
        KeyBindings kb;
        const bool accepted = kb.bind(at(c.action), c.trigger, c.add);
        EXPECT_EQ(accepted, c.conflictWith == nullptr) << c.action << " " << c.trigger.name();
        // Asked of a second, untouched table, because kb may hold the new trigger by now. The
        // answer must name the action that made bind refuse, and be empty where bind accepted.
        const auto other = KeyBindings().conflict(at(c.action), c.trigger);
        EXPECT_EQ(other ? KeyBindings::rebindables()[*other].name : std::string("none"),
                  c.conflictWith ? std::string(c.conflictWith) : std::string("none"))
            << c.action << " " << c.trigger.name();
        EXPECT_EQ(names(kb, c.action), c.after) << c.action << " " << c.trigger.name();
    }
}

TEST_F(KeyBindingsTest, TheDocumentKeepsOnlyChangesAndReadsBackTheSame) {
    KeyBindings kb;
    ASSERT_TRUE(kb.bind(at("pause"), Trigger::key(KeyCode::Z), false));
    ASSERT_TRUE(kb.bind(at("steerLeft"), Trigger::key(KeyCode::Q), true));
    // Refused, as pause still has its Start button: replacing its key with Z left the pad side
    // alone. The failed call must leave no entry for back in the document.
    ASSERT_FALSE(kb.bind(at("back"), Trigger::pad(PadButton::Start), false));
    const std::vector<BindingEntry> doc = kb.toDocument();
    // An entry lists all triggers of a changed action, defaults included, not just the new key.
    // steerLeft comes first although pause was bound first, so the order is not that of the bind
    // calls.
    const std::vector<BindingEntry> expected = {{"steerLeft", {"key:left", "key:a", "key:q", "pad:dpleft"}},
                                                {"pause", {"key:z", "pad:start"}}};
    EXPECT_EQ(doc, expected);
    EXPECT_EQ(KeyBindings::fromDocument(doc), kb);
    EXPECT_TRUE(logLines().empty());

    // Binding the defaults back by hand leaves nothing to store.
    ASSERT_TRUE(kb.bind(at("pause"), Trigger::key(KeyCode::P), false));
    // Replacing with Left drops both A and Q, so A has to be added again to reach the default
    // key:left key:a pad:dpleft.
    ASSERT_TRUE(kb.bind(at("steerLeft"), Trigger::key(KeyCode::Left), false));
    ASSERT_TRUE(kb.bind(at("steerLeft"), Trigger::key(KeyCode::A), true));
    EXPECT_TRUE(kb.toDocument().empty());
}

TEST_F(KeyBindingsTest, ABadDocumentLosesOnlyItsBadPartsAndSaysWhichInOneLogLine) {
    struct Case {
        const char* name;
        std::vector<BindingEntry> doc;
        std::vector<std::pair<const char*, const char*>> expected;  // action, triggers
        std::vector<std::string> logs;                              // parts of the one warning
    };
    BindingEntry flood{"pause", {"key:z"}};
    // With key:z this makes 501 inputs, 500 of them unknown. The warning is expected to end in 492
    // more, so it spells out eight names and counts the rest.
    for (int i = 0; i < 500; ++i) flood.inputs.push_back("key:k" + std::to_string(i));
    // An entry replaces the action's whole row, pad buttons too: pause with key:z alone loses
    // pad:start, whereas bind would have kept it. Conflicts are judged against the table the
    // document leads to, not the defaults, which is why back and pause may swap P and Escape. An
    // action with no usable input left returns to its defaults, and actions not mentioned keep
    // theirs.
    const std::vector<Case> cases = {
        {"an unknown action is dropped, the rest kept",
         {{"jump", {"key:space"}}, {"pause", {"key:z"}}},
         {{"pause", "key:z"}, {"confirm", "key:return key:space pad:a"}},
         {"unknown action 'jump'"}},
        {"an unknown key is dropped, the action's other keys kept",
         {{"steerLeft", {"key:hyper", "key:q", "pad:zz"}}},
         {{"steerLeft", "key:q"}},
         {"unknown input 'key:hyper' of 'steerLeft'", "unknown input 'pad:zz' of 'steerLeft'"}},
        {"an action left with no known key keeps its defaults",
         {{"retry", {"key:no-such"}}, {"back", {}}},
         {{"retry", "key:r"}, {"back", "key:escape pad:b"}},
         {"unknown input 'key:no-such'", "'retry' left with no input keeps its defaults", "'back' left with no input"}},
        {"a key another action has keeps it there",
         {{"back", {"key:p", "key:x"}}},
         {{"back", "key:x"}, {"pause", "key:p pad:start"}},
         {"'key:p' of 'back' dropped: 'pause' has it"}},
        {"two actions may swap their keys",
         {{"back", {"key:p"}}, {"pause", {"key:escape"}}},
         {{"back", "key:p"}, {"pause", "key:escape"}},
         {}},
        {"of two rebound actions the first keeps a shared key; the second falls back to its defaults",
         {{"pause", {"key:z"}}, {"back", {"key:z"}}},
         {{"pause", "key:z"}, {"back", "key:escape pad:b"}},
         {"'key:z' of 'back' dropped: 'pause' has it", "'back' left with no input"}},
        {"an action listed twice keeps the later entry",
         {{"pause", {"key:z"}}, {"pause", {"key:x"}}},
         {{"pause", "key:x"}},
         {"'pause' listed again"}},
        {"a flood of bad names is one line of bounded length", {flood}, {{"pause", "key:z"}}, {"'key:k0'", "and 492 more"}},
    };
    for (const Case& c : cases) {
        clearLog();
        const KeyBindings kb = KeyBindings::fromDocument(c.doc);
        for (const auto& [action, triggers] : c.expected) EXPECT_EQ(names(kb, action), triggers) << c.name;
        const auto lines = logLines();
        // One warning gathers all complaints about a document, and a document that gives no cause
        // for any logs nothing. The assert also guards lines[0] below.
        ASSERT_EQ(lines.size(), c.logs.empty() ? 0u : 1u) << c.name;
        for (const std::string& part : c.logs) {
            EXPECT_EQ(lines[0].level, platform::log::Level::Warn);
            EXPECT_NE(lines[0].text.find(part), std::string::npos) << c.name << ": " << lines[0].text;
        }
        if (!lines.empty()) {
            EXPECT_LT(lines[0].text.size(), 1000u) << c.name;
        }
        // Whatever was dropped or reset, the resulting table must hold no conflict, so a fall back
        // to defaults may not bring in a key that another action has taken.
        for (std::size_t r = 0; r < KeyBindings::rebindables().size(); ++r)
            for (const Trigger& t : kb.triggers(r)) EXPECT_FALSE(kb.conflict(r, t).has_value()) << c.name << ": " << t.name();
    }
}

TEST_F(KeyBindingsTest, TheActionsFollowTheNewTableAndTheOldKeysNoLonger) {
    KeyBindings kb;
    ASSERT_TRUE(kb.bind(at("steerLeft"), Trigger::key(KeyCode::Q), false));
    ASSERT_TRUE(kb.bind(at("pause"), Trigger::key(KeyCode::Z), false));
    platform::Input& in = world.service<platform::Input>();
    in.actions().setBindings(kb.table());
    struct Frame {
        std::vector<InputEvent> events;
        float steer;
        bool pause;
    };
    // Events carry changes only, so a key stays down into later frames until its keyUp; each frame
    // after the first therefore releases what the one before it pressed. Left, A and P must do
    // nothing now, while D still steers right because steerRight was not rebound.
    const std::vector<Frame> frames = {
        {{InputEvent::keyDown(KeyCode::Q)}, -1, false},
        {{InputEvent::keyUp(KeyCode::Q), InputEvent::keyDown(KeyCode::Left), InputEvent::keyDown(KeyCode::A)}, 0, false},
        {{InputEvent::keyUp(KeyCode::Left), InputEvent::keyUp(KeyCode::A), InputEvent::keyDown(KeyCode::P)}, 0, false},
        {{InputEvent::keyUp(KeyCode::P), InputEvent::keyDown(KeyCode::Z)}, 0, true},
        {{InputEvent::keyUp(KeyCode::Z), InputEvent::padAxisMotion(platform::PadAxis::LeftX, -1.0f)},
         -1,
         false},  // the stick stays
        {{InputEvent::padAxisMotion(platform::PadAxis::LeftX, 0.0f), InputEvent::keyDown(KeyCode::D)}, 1, false},
    };
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (const InputEvent& e : frames[f].events) in.scripted().queue(e);
        world.step(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(in.axis(Action::Steer), frames[f].steer) << "frame " << f;
        EXPECT_EQ(in.actionPressed(Action::Pause), frames[f].pause) << "frame " << f;
    }
}

TEST_F(KeyBindingsTest, SuspendedActionsReadNothingUntilTheFrameAfterTheyAreLifted) {
    platform::Input& in = world.service<platform::Input>();
    in.scripted().queue(InputEvent::keyDown(KeyCode::Escape));
    world.step(1.0f / 60.0f);
    ASSERT_TRUE(in.actionPressed(Action::Back));
    in.setActionsSuspended(true);
    EXPECT_FALSE(in.actionPressed(Action::Back));  // at once: the press goes to the capture only
    EXPECT_TRUE(in.getKeyDown(KeyCode::Escape));   // the keys themselves still read
    in.setActionsSuspended(false);
    EXPECT_FALSE(in.actionPressed(Action::Back));  // the rest of this frame stays suspended
    // Escape is let go and Left pressed for the new frame. With the default table Left steers, so
    // -1 shows the actions reading again after the step.
    in.scripted().queue(InputEvent::keyUp(KeyCode::Escape));
    in.scripted().queue(InputEvent::keyDown(KeyCode::Left));
    world.step(1.0f / 60.0f);
    EXPECT_FALSE(in.actionsSuspended());
    EXPECT_FLOAT_EQ(in.axis(Action::Steer), -1.0f);
}

}  // namespace
