/*
 * Drives a countdown clock through quarter-second frames and checks its label, its tick sounds and
 * its timeout. Game time and wall clock are both under the fixture's control: they advance
 * together frame by frame, and a test can push the wall clock further ahead by itself. Sounds,
 * label changes and, in one test, the timeout go into a single events list, so their order can be
 * compared as a whole. StartClock writes the first value at once, and later values come from
 * running frames.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/EventsAudio.h"
#include "frame/UIClock.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using gyro::UIClock;

// The wall clock follows game time plus whatever the test adds (a paused app, say).
class UIClockTest : public testing_support::TestWorld {
protected:
    UIClockTest() {
        // Evaluated anew at each reading, so four frames of 0.25 s move the wall clock by exactly
        // one second, and a change of m_wallAhead counts from the next reading on.
        platform::Clock::set([this] { return kEpoch + world.time().time + m_wallAhead; });
        // Stands in for real playback and notes the sound's name. It also checks that each sound
        // is asked for as a plain one: not looping, not single and with no volume of its own.
        gyro::EventsAudio::setPlayer([this](const std::string& name, bool loop, std::optional<float> volume, bool single) {
            EXPECT_FALSE(loop);
            EXPECT_FALSE(single);
            EXPECT_FALSE(volume.has_value());
            events.push_back("sound " + name);
        });
        platform::GameObject* labelObj = world.createObject("m_Label_ClockTime");
        label = labelObj->addComponent<platform::Text>();
        // Starts hidden, so a test can see that StartClock shows the label.
        labelObj->setActive(false);
        clock = world.createObject("clock")->addComponent<UIClock>();
        clock->m_Label_ClockTime = label;
        frames(1, kFrame);
    }
    // The player holds a pointer to this fixture and must be gone before the fixture is.
    ~UIClockTest() override { gyro::EventsAudio::setPlayer(nullptr); }

    // Runs frames for `seconds` of game time, noting every change of the label.
    void runFor(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a quotient a hair below 3 still gives 3
        // frames.
        const int n = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < n; ++i) {
            frames(1, kFrame);
            noteLabel();
        }
    }
    // Notes a text only when it differs from the last one noted. The text set by StartClock itself
    // is there before any frame, so a test that wants it in the list calls this right after the
    // start.
    void noteLabel() {
        if (label->text() != m_lastText) events.push_back("label " + (m_lastText = label->text()));
    }

    static constexpr double kEpoch = 1'766'000'000.0;
    // A power of two, so frame times add up without rounding and whole seconds are hit exactly.
    static constexpr float kFrame = 0.25f;
    platform::Text* label = nullptr;
    UIClock* clock = nullptr;
    std::vector<std::string> events;
    double m_wallAhead = 0.0;

private:
    std::string m_lastText;
};

TEST_F(UIClockTest, CountsDownWithTicksAndTimesOutOneStepAfterZero) {
    clock->StartClock(
        3, [this] { events.push_back("timeout"); }, true);
    noteLabel();
    EXPECT_TRUE(label->gameObject().activeSelf());
    runFor(5.0);
    // A start at 3 shows 03, 02, 01 and 00 a second apart, and the timeout comes one second after
    // 00, when the count reaches -1. A sound stands before its label text here because the label
    // is noted only after the frame has run.
    EXPECT_EQ(events, (std::vector<std::string>{"sound CountDown", "label 03", "sound CountDown", "label 02", "sound CountDown",
                                                "label 01", "sound CountDown", "label 00", "timeout"}));
    EXPECT_EQ(clock->GetClockTime(), -1);
}

// Three frames after a value appears it is still shown, and the fourth frame, completing the
// second, brings the next one.
TEST_F(UIClockTest, StepsAreOneSecondApart) {
    clock->StartClock(2, nullptr, false);
    runFor(0.75);
    EXPECT_EQ(label->text(), "02");
    runFor(0.25);
    EXPECT_EQ(label->text(), "01");
    runFor(0.75);
    EXPECT_EQ(label->text(), "01");
    runFor(0.25);
    EXPECT_EQ(label->text(), "00");
}

TEST_F(UIClockTest, ZeroOrLessWritesZeroAndNeverTimesOut) {
    for (int start : {0, -4}) {
        SCOPED_TRACE(start);
        int timeouts = 0;
        // A text the clock would not write, so "00" afterwards must come from StartClock.
        label->setText("xx");
        clock->StartClock(
            start, [&] { ++timeouts; }, true);
        EXPECT_EQ(label->text(), "00");
        runFor(4.0);
        EXPECT_EQ(timeouts, 0);
        EXPECT_EQ(label->text(), "00");
        EXPECT_EQ(std::count(events.begin(), events.end(), "sound CountDown"), 0);
        events.clear();
    }
}

TEST_F(UIClockTest, LabelTextAndTicksByTime) {
    struct Case {
        int start;
        bool addZero;
        const char* shown;
        bool ticks;
    };
    // The text is padded to two digits whatever the third argument is: 5 reads "05" with true and
    // with false. That argument decides the tick sound, which starts at 5, so 6 and above are
    // silent.
    const Case cases[] = {{12, true, "12", false}, {9, true, "09", false},  {6, true, "06", false},
                          {5, true, "05", true},   {5, false, "05", false}, {1, true, "01", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        events.clear();
        clock->StartClock(c.start, nullptr, c.addZero);
        EXPECT_EQ(label->text(), c.shown);
        EXPECT_EQ(!events.empty(), c.ticks);
    }
}

// A second of wall clock lost while the game stood still is taken from the count.
TEST_F(UIClockTest, CatchesUpWithTheWallClock) {
    int timeouts = 0;
    clock->StartClock(
        10, [&] { ++timeouts; }, false);
    // With 7 s of lead and 1 s of frames, 8 of the 10 seconds are gone and 2 are left.
    m_wallAhead = 7.0;
    runFor(1.0);
    EXPECT_EQ(label->text(), "02");
    // Far past the end of the count: the label stops at "00" and the timeout runs once, not once
    // for each second missed.
    m_wallAhead = 100.0;
    runFor(1.0);
    EXPECT_EQ(timeouts, 1);
    EXPECT_EQ(label->text(), "00");
}

TEST_F(UIClockTest, StopAndRestartCancelThePendingStep) {
    int timeouts = 0;
    clock->StartClock(
        2, [&] { ++timeouts; }, false);
    runFor(0.5);
    // Stopping sets the count to 0 but leaves the label at its last text, "02".
    clock->StopClock();
    runFor(5.0);
    EXPECT_EQ(label->text(), "02");
    EXPECT_EQ(timeouts, 0);
    EXPECT_EQ(clock->GetClockTime(), 0);

    clock->StartClock(
        3, [&] { ++timeouts; }, false);
    runFor(0.5);
    // Restarted half a second into the first count, whose next step was due in another half
    // second. After 0.75 s the label still reads "01", so that step is gone.
    clock->StartClock(
        1, [&] { timeouts += 10; }, false);
    runFor(0.75);
    EXPECT_EQ(label->text(), "01") << "the first start's step was cancelled";
    runFor(2.0);
    // Only the second start's callback adds 10. A leftover timeout of the first would make it 11.
    EXPECT_EQ(timeouts, 10);
}

// The timeout comes 2 s after a start at 1, and the callback starts a new count from inside it.
// The clock must not write the old count's text after the callback returns, or "05" would be lost.
TEST_F(UIClockTest, TimeOutThatRestartsTheClockKeepsItsLabel) {
    bool restarted = false;
    clock->StartClock(
        1,
        [&] {
            if (!restarted) clock->StartClock(5, nullptr, false);
            restarted = true;
        },
        false);
    runFor(2.0);
    EXPECT_TRUE(restarted);
    EXPECT_EQ(label->text(), "05");
}

TEST_F(UIClockTest, MissingLabelIsLoggedAndHarmless) {
    // Without a label the count still runs and times out. What is missing shows only as a logged
    // warning.
    clock->m_Label_ClockTime = nullptr;
    int timeouts = 0;
    clock->StartClock(
        1, [&] { ++timeouts; }, true);
    runFor(3.0);
    EXPECT_EQ(timeouts, 1);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "has no label"));
}

}  // namespace
