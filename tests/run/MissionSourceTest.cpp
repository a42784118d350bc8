// Where the tube's segments come from: a challenge's fixed list, the endless run's random
// pieces, and the obstacle colour drawn with each new piece.
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "levels/AppConst.h"
#include "platform/core/Time.h"
#include "run/RunFixture.h"

namespace gyro {
// GoogleTest finds this printer by argument-dependent lookup, so it has to sit in the namespace of
// MissionData; failed comparisons then show the three fields instead of raw bytes.
void PrintTo(const MissionData& t, std::ostream* os) { *os << "(" << t.tunId << ", " << t.rtoVal << ", " << t.rtoInd << ")"; }
}  // namespace gyro

namespace gyro::testing {
namespace {

using platform::Random;

class MissionSource : public RunFixture {};

TEST_F(MissionSource, ChallengeHandsOutItsScriptThenTheEndThenPlainSegments) {
    gm.initGame(6);
    const std::vector<MissionData>& script = AppConst::m_missonDatas[6].m_list;
    ASSERT_EQ(script.size(), 15u);
    std::vector<MissionData> got;
    for (int i = 0; i < 15; ++i) got.push_back(gm.getMissionData());
    EXPECT_EQ(got, script);
    EXPECT_EQ(gm.getMissionData(), MissionData(-1, 0, 0));
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.getMissionData(), MissionData(0, 0, 0)) << "request " << 17 + i;
    // The index counts the 15 script tokens and the end marker; the plain segments after them
    // leave it at 16.
    EXPECT_EQ(gm.m_missionInd, 16);
}

TEST_F(MissionSource, ChallengeNeverDrawsRandomlyNorChangesTheObstacleColour) {
    MainView::m_trapColor = rgb255(255, 235, 4);
    gm.initGame(30);
    Random::feed({0.5f});
    for (int i = 0; i < 20; ++i) gm.getMissionData();
    EXPECT_EQ(Random::value(), 0.5f) << "the fed draw must still be waiting";
    EXPECT_EQ(MainView::m_trapColor, rgb255(255, 235, 4));
}

TEST_F(MissionSource, EndlessRunPlaysADrawnPieceWithoutItsFirstTokenThenDrawsAgain) {
    gm.initGame(0);
    EXPECT_TRUE(gm.m_relDatas.empty()) << "piece 0 adds no token, so the first request draws";
    // Piece 2 ("10a-10a-10a-10a"), a colour, then piece 30 ("26a-26a-26a-26a"), a colour.
    Random::feed({0.05f, 0.0f, 0.99f, 0.0f});
    // The piece is 1 plus the whole part of 30 times the draw: 0.05 gives 1.5, so piece 2, and
    // 0.99 gives 29.7, so piece 30. Four tokens less the skipped first leave three, so the fourth
    // request draws again.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(gm.getMissionData(), MissionData(10, 0, 1)) << "token " << i;
    EXPECT_EQ(gm.getMissionData(), MissionData(26, 0, 1));
    // The new piece replaced the old list and the index restarted, so 1 stands for the single
    // token taken from piece 30.
    EXPECT_EQ(gm.m_missionInd, 1);
    EXPECT_EQ(gm.m_relDatas.size(), 3u);
}

struct DrawCase {
    float r;
    std::size_t piece;
};

class EndlessDraw : public RunFixture, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(EndlessDraw, PieceIsOneToThirtyAndStartsAtItsSecondToken) {
    const DrawCase c = GetParam();
    gm.initGame(0);
    // The second value is used up by the colour that comes with the piece.
    Random::feed({c.r, 0.0f});
    const auto& piece = AppConst::m_missonRelADatas[c.piece].m_list;
    std::vector<MissionData> got;
    for (std::size_t i = 1; i < piece.size(); ++i) got.push_back(gm.getMissionData());
    EXPECT_EQ(got, std::vector<MissionData>(piece.begin() + 1, piece.end()));
    EXPECT_EQ(gm.m_missionInd, static_cast<std::int32_t>(piece.size() - 1)) << "no draw before the piece is used up";
}

INSTANTIATE_TEST_SUITE_P(Draws, EndlessDraw,
                         ::testing::Values(DrawCase{0.0f, 1}, DrawCase{0.0333f, 1}, DrawCase{0.0334f, 2}, DrawCase{0.5f, 16},
                                           DrawCase{0.71f, 22}, DrawCase{0.9667f, 30}, DrawCase{0.99999994f, 30}));

struct PaletteCase {
    int skin;  // RTunnelInd; 0 = the random choice, drawn as skin `randomSkin`
    int randomSkin;
    bool dark;
};

class ObstaclePalette : public RunFixture, public ::testing::WithParamInterface<PaletteCase> {};

TEST_P(ObstaclePalette, EndlessColoursComeFromTheSkinsPalette) {
    const PaletteCase c = GetParam();
    user.RTunnelInd = c.skin;
    // The stored random skin answers when the selection is 0, so no skin draw takes a value from
    // the feed meant for the colours.
    user.m_RandTunnlInd = c.randomSkin;
    gm.initGame(0);
    const auto palette = c.dark ? std::vector<glm::vec4>(MainView::m_trapColors2.begin(), MainView::m_trapColors2.end())
                                : std::vector<glm::vec4>(MainView::m_trapColors1.begin(), MainView::m_trapColors1.end());
    // Every index of the palette, picked with a draw at the middle of its slot.
    for (std::size_t i = 0; i < palette.size(); ++i) {
        // Aiming at the middle keeps float rounding away from the slot borders; in a palette of
        // four, index 1 would get 1.5 / 4 = 0.375.
        Random::feed({(static_cast<float>(i) + 0.5f) / static_cast<float>(palette.size())});
        MainView::randColor();
        EXPECT_EQ(MainView::m_trapColor, palette[i]) << "index " << i;
    }
    // A new piece brings a new colour; its first request draws the piece, then the colour.
    Random::feed({0.5f, 0.99999994f});
    // Moving the index to the end of the list makes the piece count as used up, so the next
    // request has to draw.
    gm.m_missionInd = static_cast<std::int32_t>(gm.m_relDatas.size());
    gm.getMissionData();
    EXPECT_EQ(MainView::m_trapColor, palette.back());
}

INSTANTIATE_TEST_SUITE_P(Skins, ObstaclePalette,
                         ::testing::Values(PaletteCase{1, 0, false}, PaletteCase{3, 0, false}, PaletteCase{16, 0, false},
                                           PaletteCase{2, 0, true}, PaletteCase{17, 0, true}, PaletteCase{18, 0, true},
                                           PaletteCase{19, 0, true}, PaletteCase{20, 0, true}, PaletteCase{0, 17, true},
                                           PaletteCase{0, 5, false}));

}  // namespace
}  // namespace gyro::testing
