// The statistics page of the real menu scene, reached from the settings, against a seeded
// record and statistics document: each figure, the ball unlock counters with each locked
// ball's progress, and figures read again at every showing; and the menu's best score.

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "progress/PlayStats.h"
#include "screens/MenuFixture.h"
#include "screens/StatisticsView.h"

namespace gyro::testing {
namespace {

// Checks the statistics page against two sources that the fixture fills with known values: the
// player record in memory and the PlayStats document on disk. The constructor seeds both, drops
// the PlayStats instance so that the file is read afresh, and then clicks through the menu and the
// settings to the page. From there the tests read rows by name under m_list, switch between the
// figures and the balls, or leave and come back. The last test needs no scene and only checks how
// a play time is written.
const std::string kPage = "Canvas/m_statisticsView/Page/";
const std::string kList = kPage + "Viewport/m_list/";

class Statistics : public MenuFixture {
protected:
    // The order matters: the record and the file have to be complete before the menu opens,
    // because the page shows what it finds when it is shown.
    Statistics() {
        user.BestScore = 35;
        user.Lv = 4;
        user.LvExp = 60;
        user.LvExpMax = 130;
        // Three challenges passed. They appear as 3 / 50 among the figures and as 3 / 10 towards
        // ball 10.
        for (int n : {1, 2, 7}) user.ChaPass[static_cast<std::size_t>(n)] = 1;
        // The place in this list is the counter's number. The balls page shows 1 to 12, so the
        // value in slot 0 has no row in the checks.
        user.AchieveInfos = {0, 35, 3, 2, 12, 1, 13, 0, 500, 7, 20, 41, 41};
        // With ball 1, which a new player owns, these two make the 3 of 51 in the summary line.
        user.BallABuyTp[2] = 1;
        user.BallABuyTp[19] = 1;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before anything reads the file.
        std::ofstream(PlayStats::filePath()) << R"({"runsPlayed":9,"coinsEarned":1234,"coinsSpent":500,)"
                                             << R"("advertsWatched":2,"wheelSpins":7,"secondsPlayed":3723.6})";
        // Drops any instance left from before, so that the next use loads the document just
        // written.
        PlayStats::Depose();
        openMenu();
        click("Canvas/SafeArea/m_downBg/clickSysSet");
        frames(30);  // the settings page has grown to its size
        click("Canvas/m_sysSetView/SecPage/clickStatistics");
    }
    // The instance outlives a fixture, so it is dropped here to keep these figures out of the next
    // test.
    ~Statistics() override { PlayStats::Depose(); }

    // Returns a marker with the path instead of dereferencing null, so a missing row fails as an
    // ordinary mismatch that names what was not found.
    std::string text(const std::string& path) {
        platform::GameObject* o = find(path);
        auto* t = o ? o->getComponent<platform::Text>() : nullptr;
        return t ? t->text() : "<no text at " + path + ">";
    }
    std::string value(const std::string& row) { return text(kList + "row_" + row + "/Value"); }
};

TEST_F(Statistics, TheFiguresPageShowsTheRecordAndTheStatisticsDocument) {
    ASSERT_TRUE(at("Canvas/m_statisticsView").activeInHierarchy());
    // The time row comes from 3723.6 seconds: 3600 is 1 hour, 120 is 2 minutes and 3.6 is cut to 3
    // seconds, which gives 1:02:03.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"best", "35"},          {"level", "4"},        {"experience", "60 / 130"}, {"runs", "9"},  {"challenges", "3 / 50"},
        {"coinsEarned", "1234"}, {"coinsSpent", "500"}, {"adverts", "2"},           {"spins", "7"}, {"time", "1:02:03"},
    };
    for (const auto& [row, shown] : expected) EXPECT_EQ(value(row), shown) << row;
    EXPECT_EQ(text(kList + "row_runs/Label"), "Runs played");
}

TEST_F(Statistics, TheBallsPageShowsTheCountersAndEachLockedBallsProgress) {
    click(kPage + "clickBalls");
    for (std::size_t kind = 1; kind <= 12; ++kind)
        EXPECT_EQ(value("counter_" + std::to_string(kind)), std::to_string(user.AchieveInfos[kind])) << kind;
    struct Ball {
        int ball;
        const char* label;
        const char* progress;
    };
    // The rows cover several kinds of condition. Progress is not capped at the goal, which is why
    // ball 38 reads 7 / 5.
    const Ball locked[] = {
        {3, "Ball 3: Get 50 points", "35 / 50"},
        {10, "Ball 10: Complete 10 challenges", "3 / 10"},
        {26, "Ball 26: End a run on exactly 99 points", "0 / 1"},
        {38, "Ball 38: Spin the wheel 5 times", "7 / 5"},  // met, unlocked at the next spin
        {51, "Ball 51: Play 200 runs", "41 / 200"},
    };
    for (const Ball& b : locked) {
        const std::string row = "ball_" + std::to_string(b.ball);
        EXPECT_EQ(text(kList + "row_" + row + "/Label"), b.label);
        EXPECT_EQ(value(row), b.progress) << row;
    }
    // Owned balls get no progress row at all, so the lookup itself has to come back null.
    for (int owned : {2, 19})
        EXPECT_EQ(find(kList + "row_ball_" + std::to_string(owned)), nullptr) << "ball " << owned << " is owned";
    EXPECT_EQ(text(kPage + "m_summaryTxt"), "3 of 51 balls unlocked");
}

// A keyboard or pad player reads a list longer than the page by stepping through its rows;
// each row is scrolled wholly into view when it takes the focus.
TEST_F(Statistics, TheDownKeyWalksEveryRowOfAPageIntoView) {
    using platform::InputEvent;
    using platform::KeyCode;
    for (const char* tab : {"clickFigures", "clickBalls"}) {
        SCOPED_TRACE(tab);
        click(kPage + tab);
        std::set<std::string> rows;
        // The names are taken from the live list after the tab is clicked, so the test follows
        // whatever rows that page holds.
        for (platform::Transform* c : at(kPage + "Viewport/m_list").transform().children()) rows.insert(c->gameObject().name());
        ASSERT_GT(rows.size(), 1u);
        // Measured once per tab, because scrolling moves the rows and not the viewport.
        const auto view = at(kPage + "Viewport").getComponent<platform::RectTransform>()->screenRect();
        ASSERT_TRUE(view);
        std::set<std::string> seen;
        auto& input = world.service<platform::Input>().scripted();
        // The eight extra steps allow for focus landing on something other than a row, and they
        // also end the loop if the focus gets stuck.
        for (std::size_t step = 0; step < rows.size() + 8 && seen.size() < rows.size(); ++step) {
            // Down and up go in separate frames, so that each step is one complete key press.
            input.queue(InputEvent::keyDown(KeyCode::Down));
            frames(1);
            input.queue(InputEvent::keyUp(KeyCode::Down));
            frames(1);
            platform::GameObject* f = platform::FocusNavigation::current().focused();
            if (!f || !rows.count(f->name())) continue;
            seen.insert(f->name());
            const auto r = f->getComponent<platform::RectTransform>()->screenRect();
            ASSERT_TRUE(r);
            // Half a unit of slack at both edges absorbs rounding in the scroll position.
            EXPECT_TRUE(r->y >= view->y - 0.5f && r->y + r->height <= view->y + view->height + 0.5f)
                << f->name() << " out of view";
        }
        EXPECT_EQ(seen, rows);
    }
}

TEST_F(Statistics, EveryShowingReadsTheFiguresAgain) {
    EXPECT_EQ(value("best"), "35");
    click(kPage + "clickBack");
    EXPECT_FALSE(at("Canvas/m_statisticsView").activeSelf());
    // Both sources change while the page is hidden, so the new values can only appear if showing
    // it reads the record and PlayStats again: 35 becomes 80, and 9 runs become 10.
    user.BestScore = 80;
    PlayStats::Instance().addRun();
    click("Canvas/m_sysSetView/SecPage/clickStatistics");
    EXPECT_EQ(value("best"), "80");
    EXPECT_EQ(value("runs"), "10");
}

TEST_F(Statistics, TheMainMenuShowsTheBestScore) {
    EXPECT_EQ(text("Canvas/SafeArea/m_topBg/m_bestTxt"), "Best: 35");
    user.BestScore = 120;
    openMenu();
    EXPECT_EQ(text("Canvas/SafeArea/m_topBg/m_bestTxt"), "Best: 120") << "read at each visit";
}

TEST(StatisticsTime, PlayTimeReadsAsHoursMinutesAndSeconds) {
    // 59.9 shows that fractions are cut and not rounded, 360000 that hours run past a day without
    // wrapping (360000 / 3600 = 100), and -5 that a negative time reads as zero.
    const std::pair<double, const char*> cases[] = {{0.0, "0:00:00"},    {59.9, "0:00:59"},       {61.0, "0:01:01"},
                                                    {3723.6, "1:02:03"}, {360000.0, "100:00:00"}, {-5.0, "0:00:00"}};
    for (const auto& [seconds, shown] : cases) EXPECT_EQ(StatisticsView::playTime(seconds), shown) << seconds;
}

}  // namespace
}  // namespace gyro::testing
