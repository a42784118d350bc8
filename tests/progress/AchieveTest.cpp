// Achievement counters and the balls they unlock, and the texts that describe a locked ball.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ProgressFixture.h"
#include "frame/Texts.h"
#include "progress/AchieveManager.h"

namespace {

using gyro::AchieveManager;
using Step = std::function<void(AchieveManager&)>;

class Achieve : public testing_support::ProgressFixture {
protected:
    std::set<int> unlocked() {
        std::set<int> balls;
        // Starts at 2 because a new record already has entries 0 and 1 set to 1, and ends at 51,
        // the last ball number that has a condition text.
        for (int n = 2; n <= 51; ++n)
            if (record().BallABuyTp[static_cast<std::size_t>(n)] == 1) balls.insert(n);
        return balls;
    }
};

Step times(int n, Step step) {
    // Both values are captured by copy, since the returned step runs after this function's
    // parameters are gone.
    return [n, step](AchieveManager& a) {
        for (int i = 0; i < n; ++i) step(a);
    };
}

TEST_F(Achieve, EachKindUnlocksItsBallsAtItsThreshold) {
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int kind;
        std::int64_t counter;
        std::set<int> balls;
    };
    // The kinds combine reports differently. Kinds 1, 4 and 10 keep the largest value, so 160 then
    // 5 stays 160. Kind 2 adds one per report whatever the argument: four reports of 7 give 4.
    // Kinds 7 and 8 add the amounts, as in 30 + 20 = 50. Kind 6 stores the latest value and needs
    // an exact match, so 100 misses the ball that 99 unlocks. One addPlayOnce moves both kind 11
    // and kind 12.
    const std::vector<Case> cases = {
        {"kind 1 below the first threshold", {[](auto& a) { a.addGetPoints(9); }}, 1, 9, {}},
        {"kind 1 at 10 unlocks ball 2 only", {[](auto& a) { a.addGetPoints(10); }}, 1, 10, {2}},
        {"kind 1 at 50 unlocks two at once", {[](auto& a) { a.addGetPoints(50); }}, 1, 50, {2, 3}},
        {"kind 1 keeps the best",
         {[](auto& a) { a.addGetPoints(160); }, [](auto& a) { a.addGetPoints(5); }},
         1,
         160,
         {2, 3, 4, 5}},
        {"kind 2 counts each report", {times(4, [](auto& a) { a.addRunMission(7); })}, 2, 4, {}},
        {"kind 2 at five", {times(5, [](auto& a) { a.addRunMission(1); })}, 2, 5, {9}},
        {"kind 3 first advert", {[](auto& a) { a.addSeeAd(1); }}, 3, 1, {19}},
        {"kind 4 keeps the most",
         {[](auto& a) { a.addGetDiamond(20); }, [](auto& a) { a.addGetDiamond(3); }},
         4,
         20,
         {20, 21, 22}},
        {"kind 5 at five beats", {times(5, [](auto& a) { a.addBreakScMax(1); })}, 5, 5, {24}},
        {"kind 6 exact 99", {[](auto& a) { a.addDieSco(99); }}, 6, 99, {26}},
        {"kind 6 misses by one", {[](auto& a) { a.addDieSco(100); }}, 6, 100, {}},
        {"kind 6 each run overwrites", {[](auto& a) { a.addDieSco(13); }, [](auto& a) { a.addDieSco(44); }}, 6, 44, {30, 31}},
        {"kind 7 adds up", {[](auto& a) { a.addSaveGetSco(30); }, [](auto& a) { a.addSaveGetSco(20); }}, 7, 50, {33, 34}},
        {"kind 8 adds up", {times(4, [](auto& a) { a.addCostDiamond(500); })}, 8, 2000, {35, 36}},
        {"kind 9 at five spins", {times(5, [](auto& a) { a.addRollGift(1); })}, 9, 5, {38}},
        {"kind 10 keeps the best",
         {[](auto& a) { a.addGetPointsNon(30); }, [](auto& a) { a.addGetPointsNon(1); }},
         10,
         30,
         {41, 42}},
        {"kind 11 at ten runs, kind 12 not yet", {times(10, [](auto& a) { a.addPlayOnce(1); })}, 12, 10, {45}},
        {"kinds 11 and 12 at fifty runs", {times(50, [](auto& a) { a.addPlayOnce(1); })}, 11, 50, {45, 46, 47, 48, 49}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Dropping the save manager gives each case a new record; otherwise a best value or an
        // unlocked ball would leak into the next case. The achievement manager is kept, so its
        // reports have to land in the new record.
        gyro::SaveDataManager::Depose();
        for (const auto& step : c.steps) step(AchieveManager::Instance());
        EXPECT_EQ(record().AchieveInfos[static_cast<std::size_t>(c.kind)], c.counter);
        EXPECT_EQ(unlocked(), c.balls);
    }
}

TEST_F(Achieve, BallsAreTestedOnlyWhenACounterOfTheirKindMoves) {
    record().AchieveInfos[1] = 100;  // met, but not reported yet
    AchieveManager& a = AchieveManager::Instance();
    // An advert report tests only the balls of kind 3, so the 100 already standing in kind 1
    // unlocks nothing yet.
    a.addSeeAd(1);
    EXPECT_EQ(unlocked(), (std::set<int>{19}));
    // Zero does not raise the best of 100, but the report still has the kind 1 balls tested, and
    // those with thresholds up to 100 unlock now.
    a.addGetPoints(0);
    EXPECT_EQ(unlocked(), (std::set<int>{2, 3, 4, 19}));
    // Kinds 0 and 13 lie just outside 1 to 12. Reporting them must change no ball.
    a.addAchieveInfo(0);
    a.addAchieveInfo(13);
    EXPECT_EQ(unlocked(), (std::set<int>{2, 3, 4, 19}));
}

TEST_F(Achieve, UnlockedBallsStayUnlocked) {
    AchieveManager& a = AchieveManager::Instance();
    a.addDieSco(99);
    // The counter is overwritten with 5 and no longer matches 99, yet ball 26 stays, because a
    // test that fails does not take an unlock back.
    a.addDieSco(5);
    EXPECT_EQ(unlocked(), (std::set<int>{26}));
}

TEST_F(Achieve, CountersStopAtTheirLimitInsteadOfWrapping) {
    // Only one step is left below the 64-bit maximum, so adding 5 has to stop at the limit. A
    // wrapped, negative counter would also fall below ball 19's threshold of 1.
    record().AchieveInfos[3] = INT64_MAX - 1;
    AchieveManager::Instance().addSeeAd(5);
    EXPECT_EQ(record().AchieveInfos[3], INT64_MAX);
    EXPECT_EQ(unlocked(), (std::set<int>{19}));
}

TEST_F(Achieve, ConditionTextsReadInTheShownLanguageWithTheirThresholds) {
    struct Case {
        std::int32_t ball;
        const char* english;
        const char* chinese;
    };
    // Several rows sit at the edges between kinds, such as 8 and 9 or 18 and 19, where a ball
    // assigned to the wrong kind would show the wrong sentence. Balls 0 and 1 have no condition
    // and give an empty text without being errors.
    const std::vector<Case> cases = {
        {0, "", ""},
        {1, "", ""},
        {2, "Get 10 points", "单局得分达到 10 分"},
        {8, "Get 300 points", "单局得分达到 300 分"},
        {9, "Complete 5 challenges", "完成 5 个挑战"},
        {18, "Complete 50 challenges", "完成 50 个挑战"},
        {19, "Watch a video", "观看一段视频"},
        {20, "Collect 5 coins in one run", "单局收集 5 枚金币"},
        {25, "Beat your best score 10 times", "打破最高分 10 次"},
        {26, "End a run on exactly 99 points", "一局恰好以 99 分结束"},
        {30, "End a run on exactly 13 points", "一局恰好以 13 分结束"},
        {34, "Get 30 points after revives", "复活后累计获得 30 分"},
        {37, "Spend 5000 coins", "累计花费 5000 金币"},
        {40, "Spin the wheel 50 times", "转动转盘 50 次"},
        {44, "Get 100 points in a run without coins", "单局不拾取金币获得 100 分"},
        {45, "Finish 10 runs", "完成 10 局游戏"},
        {49, "Play 50 runs", "进行 50 局游戏"},
        {51, "Play 200 runs", "进行 200 局游戏"},
    };
    for (const auto& c : cases) EXPECT_EQ(AchieveManager::GetBallReLockStr(c.ball), c.english) << "ball " << c.ball;
    ASSERT_TRUE(gyro::Texts::Instance().setLanguage(gyro::Texts::kChinese));
    for (const auto& c : cases) EXPECT_EQ(AchieveManager::GetBallReLockStr(c.ball), c.chinese) << "ball " << c.ball;
    // The language is held by a shared instance, so it is put back for the tests that run after
    // this one.
    gyro::Texts::Instance().setLanguage(gyro::Texts::kEnglish);
}

TEST_F(Achieve, ProgressTextsShowTheCounterAgainstTheThreshold) {
    AchieveManager& a = AchieveManager::Instance();
    a.addGetPoints(7);
    times(3, [](auto& m) { m.addRunMission(1); })(a);
    a.addSeeAd(2);
    a.addDieSco(13);  // unlocks ball 30, whose text still reads 0 / 1
    times(12, [](auto& m) { m.addPlayOnce(1); })(a);
    struct Case {
        std::int32_t ball;
        const char* text;
    };
    // The counter is shown as it stands, not capped at the threshold: two adverts against a
    // threshold of 1 read "2 / 1". Balls of one kind share a counter, so the 7 points appear
    // against both 10 and 300.
    const std::vector<Case> cases = {
        {0, ""},       {1, ""},       {2, "7 / 10"},    {8, "7 / 300"}, {9, "3 / 5"},    {19, "2 / 1"},    {20, "0 / 5"},
        {26, "0 / 1"}, {30, "0 / 1"}, {36, "0 / 2000"}, {40, "0 / 50"}, {46, "12 / 20"}, {50, "12 / 100"},
    };
    for (const auto& c : cases) EXPECT_EQ(AchieveManager::GetBallReLockJinduStr(c.ball), c.text) << "ball " << c.ball;
    // Two adverts pass 1, the run of 13 matches exactly, and 12 runs pass 10. The 7 points and 3
    // challenges stay short of 10 and 5.
    EXPECT_EQ(unlocked(), (std::set<int>{19, 30, 45}));
}

TEST_F(Achieve, BallNumbersOutsideTheTableGiveNoTextAndAWarning) {
    // -1 and 52 are the nearest numbers outside the table of 0 to 51. The log is cleared for each
    // one, so the warning found must name this ball.
    for (std::int32_t ball : {-1, 52, 1015}) {
        clearLog();
        EXPECT_EQ(AchieveManager::GetBallReLockStr(ball), "");
        EXPECT_EQ(AchieveManager::GetBallReLockJinduStr(ball), "");
        EXPECT_TRUE(logged(platform::log::Level::Warn, "no ball " + std::to_string(ball)));
    }
}

TEST_F(Achieve, InstalledRecordSourceIsTheOneMoved) {
    gyro::UserInfo other;
    int reached = 0;
    // The source refers to locals of this test, so it must not be called once the test has ended.
    // The fixture's constructor sets it back to null before the next test.
    AchieveManager::setRecordSource([&]() -> gyro::UserInfo& {
        ++reached;
        return other;
    });
    AchieveManager::Instance().addSeeAd(1);
    // How often the source is asked is left open; only that it is used at all matters here.
    EXPECT_GT(reached, 0);
    EXPECT_EQ(other.BallABuyTp[19], 1);
    EXPECT_EQ(other.AchieveInfos[3], 1);
    EXPECT_EQ(record().AchieveInfos[3], 0);
}

}  // namespace

namespace {

TEST_F(Achieve, EachUnlockIsQueuedOnceForItsToastInUnlockOrder) {
    AchieveManager& a = AchieveManager::Instance();
    auto drain = [&] {
        // takeNewBall removes the ball it returns and gives an empty optional once the queue is
        // empty, which ends the loop.
        std::vector<int> balls;
        while (std::optional<std::int32_t> n = a.takeNewBall()) balls.push_back(*n);
        return balls;
    };
    a.addSeeAd(1);
    a.addSeeAd(1);  // nothing new
    record().AchieveInfos[1] = 100;
    a.addGetPoints(0);
    // Ball 19 comes first because its advert was reported first, and the second advert adds no
    // entry. Balls unlocked by one report follow in ascending order.
    EXPECT_EQ(drain(), (std::vector<int>{19, 2, 3, 4}));
    EXPECT_FALSE(a.hasNewBall());
    a.addGetPoints(150);
    EXPECT_EQ(drain(), (std::vector<int>{5})) << "only the newly unlocked ball";
}

}  // namespace
