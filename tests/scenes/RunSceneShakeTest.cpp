// Which contacts shake the phone: the host's short shock for gaps (challenges only) and gems,
// the device's vibration for obstacles, none of either with vibration off; and the advert a
// won challenge asks for.

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "RunSceneFixture.h"
#include "platform/input/Vibration.h"
#include "services/AndroidControl.h"
#include "services/AndroidHost.h"

namespace gyro::testing {
namespace {

// Runs the scene up to a single contact and counts what leaves it. CountingHost stands in for the
// Android host and writes its calls into counters owned by the fixture, while the device's
// vibration is read from a running total. Each case starts a run, stops the ball's advance, puts
// one tagged wall at the ball and compares the counts.
class CountingHost : public AndroidHost {
public:
    CountingHost(int& shocks, std::vector<std::string>& adverts) : m_shocks(shocks), m_adverts(adverts) {}
    void showMyAd(const std::string& slotId) override { m_adverts.push_back(slotId); }
    void doback() override {}
    void StartShock(const std::vector<std::int64_t>&, std::int32_t) override { ++m_shocks; }

private:
    int& m_shocks;
    std::vector<std::string>& m_adverts;
};

class RunSceneShakeTest : public RunSceneFixture {
protected:
    // The members are initialised before this body runs, so the host gets references to live
    // objects; the destructor takes it out again before they go.
    RunSceneShakeTest() { AndroidControl::setHost(std::make_unique<CountingHost>(shocks, adverts)); }
    ~RunSceneShakeTest() override { AndroidControl::setHost(nullptr); }
    int shocks = 0;
    std::vector<std::string> adverts;
};

TEST_F(RunSceneShakeTest, ContactsShakeByKindOfRunAndSetting) {
    struct Case {
        int tp;
        bool vibration;
        const char* tag;
        int shocks;
        unsigned vibrations;
    };
    for (const Case c : {Case{0, true, "Point", 0, 0}, Case{4, true, "Point", 1, 0}, Case{4, false, "Point", 0, 0},
                         Case{0, true, "Score", 1, 0}, Case{4, true, "Score", 1, 0}, Case{0, false, "Score", 0, 0},
                         Case{0, true, "Trap", 0, 1}, Case{0, false, "Trap", 0, 0}}) {
        SCOPED_TRACE(std::string(c.tag) + (c.tp ? " in a challenge" : " in the endless run") + (c.vibration ? ", on" : ", off"));
        MainView& v = startRun(c.tp);
        if (c.tp) v.clickStartGame();
        // At speed zero the ball stays where it is, so the contact comes from the wall placed at
        // it.
        v.ballAni()->m_duration = 0.0f;
        user.YaoState = c.vibration;
        // Reset after the start, so that only this case's contact counts; the vibration total is
        // compared by difference instead.
        shocks = 0;
        const auto vib = platform::Vibration::count();
        wallAtBall(c.tag, std::string(c.tag) != "Trap");
        run(0.2f);
        EXPECT_EQ(shocks, c.shocks);
        EXPECT_EQ(platform::Vibration::count() - vib, c.vibrations);
        // The contact may already have ended the run; one still going is ended before the next
        // case.
        if (gm.m_isGameStart) gm.endGame(false);
    }
}

TEST_F(RunSceneShakeTest, WonChallengeAsksForTheWinAdvertAndLeavesWhateverItAnswers) {
    MainView& v = startRun(3);
    v.clickStartGame();
    v.ballAni()->m_duration = 0.0f;
    wallAtBall("End", true);
    frames(1, kFrame);
    EXPECT_EQ(adverts, (std::vector<std::string>{"3"}));
    run(3.1f);  // the host never answers
    EXPECT_EQ(world.activeScene(), "MainMenuView");
}

}  // namespace
}  // namespace gyro::testing
