/*
 * Checks the built-in level scripts and the colour tables that gyro::AppConst holds as static
 * data. parseTables() fills m_missonDatas and m_missonRelADatas; the tests then compare every
 * list's segment count with the counts written down here, watch the log for errors raised
 * meanwhile and bound the fields of the parsed challenge segments. The lists are shared by the
 * whole process, so the tests that read them call parseTables() first and do not rely on each
 * other's order.
 */
#include <array>

#include <gtest/gtest.h>

#include "levels/AppConst.h"
#include "levels/MissionParser.h"
#include "platform/log/Log.h"

namespace {

using gyro::AppConst;

// Segments per script as the level designers counted them.
constexpr std::array<std::size_t, 51> kChallengeTokens = {1,  24, 24, 20, 20, 22, 15, 24, 20, 20, 20, 20, 20, 26, 27, 26, 28,
                                                          22, 24, 25, 21, 19, 17, 19, 25, 23, 29, 25, 28, 21, 14, 16, 17, 23,
                                                          21, 25, 23, 23, 21, 28, 26, 30, 14, 18, 26, 14, 15, 22, 20, 20, 24};
constexpr std::array<std::size_t, 31> kPieceTokens = {1, 4, 4, 4, 4, 4, 4, 3, 3, 4, 4, 4, 4, 4, 4, 4,
                                                      3, 4, 4, 4, 4, 4, 4, 5, 4, 4, 4, 4, 5, 4, 4};

bool anyErrorSince(std::size_t cursor) {
    for (const auto& line : platform::log::linesSince(cursor))
        if (line.level == platform::log::Level::Error) return true;
    return false;
}

TEST(AppConst, EveryBuiltInScriptParsesCleanlyWithItsSegmentCount) {
    // Taken before the parse, so error lines logged earlier in the process do not count against
    // it.
    std::size_t cursor = platform::log::lineCount();
    AppConst::parseTables();
    EXPECT_FALSE(anyErrorSince(cursor));
    // These are ASSERTs because the loops below index both tables up to the expected counts.
    ASSERT_EQ(AppConst::m_missonDatas.size(), kChallengeTokens.size());
    ASSERT_EQ(AppConst::m_missonRelADatas.size(), kPieceTokens.size());
    for (std::size_t n = 0; n < kChallengeTokens.size(); ++n)
        EXPECT_EQ(AppConst::m_missonDatas[n].m_list.size(), kChallengeTokens[n]) << "challenge " << n;
    for (std::size_t n = 0; n < kPieceTokens.size(); ++n)
        EXPECT_EQ(AppConst::m_missonRelADatas[n].m_list.size(), kPieceTokens[n]) << "piece " << n;
    // Every segment names a real template with a known motion.
    for (const auto& list : AppConst::m_missonDatas)
        for (const auto& t : list.m_list) {
            EXPECT_GE(t.tunId, 10);
            EXPECT_GE(t.rtoVal, 0);
            EXPECT_LE(t.rtoInd, 7);
        }
}

TEST(AppConst, ParsingTwiceKeepsOneCopyOfEachScript) {
    // The second call has to replace the lists: appending would leave at least 102 and 62 entries.
    AppConst::parseTables();
    AppConst::parseTables();
    EXPECT_EQ(AppConst::m_missonDatas.size(), 51u);
    EXPECT_EQ(AppConst::m_missonRelADatas.size(), 31u);
}

TEST(AppConst, ColoursAreEightBitValuesOverFullAlpha) {
    const glm::vec4 skin17 = AppConst::m_bgColors[17];
    EXPECT_FLOAT_EQ(skin17.r, 137.0f / 255.0f);
    EXPECT_FLOAT_EQ(skin17.g, 21.0f / 255.0f);
    EXPECT_FLOAT_EQ(skin17.b, 87.0f / 255.0f);
    auto inRange = [](const glm::vec4& c) {
        return c.r >= 0.0f && c.r <= 1.0f && c.g >= 0.0f && c.g <= 1.0f && c.b >= 0.0f && c.b <= 1.0f && c.a == 1.0f;
    };
    for (const auto& c : AppConst::m_bgColors) EXPECT_TRUE(inRange(c));
    for (const auto& c : AppConst::m_runEfColors) EXPECT_TRUE(inRange(c));
}

}  // namespace
