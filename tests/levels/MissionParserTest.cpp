#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/MissionParser.h"
#include "platform/log/Log.h"

namespace gyro {
void PrintTo(const MissionData& t, std::ostream* os) { *os << "(" << t.tunId << ", " << t.rtoVal << ", " << t.rtoInd << ")"; }
}  // namespace gyro

namespace {

using gyro::MissionData;
using gyro::MissionParser;

struct ParseCase {
    std::string script;
    std::vector<MissionData> tokens;
    std::vector<int> badPieces;  // positions that must be logged, in order
};

std::vector<std::string> errorLines(std::size_t since) {
    std::vector<std::string> out;
    for (const auto& line : platform::log::linesSince(since))
        if (line.level == platform::log::Level::Error) out.push_back(line.text);
    return out;
}

void PrintTo(const ParseCase& c, std::ostream* os) { *os << '"' << c.script << '"'; }

class PriaseMissData : public ::testing::TestWithParam<ParseCase> {};

TEST_P(PriaseMissData, YieldsTokensAndLogsBadPieces) {
    const ParseCase& c = GetParam();
    std::size_t cursor = platform::log::lineCount();
    std::vector<MissionData> got = MissionParser::priaseMissData(c.script);
    EXPECT_EQ(got, c.tokens);
    std::vector<std::string> expected;
    for (int pos : c.badPieces) expected.push_back("关卡脚本错误 " + std::to_string(pos) + " " + c.script);
    EXPECT_EQ(errorLines(cursor), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, PriaseMissData,
    ::testing::Values(
        ParseCase{"20", {{20, 0, 0}}, {}}, ParseCase{"10a-10a", {{10, 0, 1}, {10, 0, 1}}, {}},
        ParseCase{"10b-10c-10d-10e-10f-10g", {{10, 0, 2}, {10, 0, 3}, {10, 0, 4}, {10, 0, 5}, {10, 0, 6}, {10, 0, 7}}, {}},
        ParseCase{"21(90)a", {{21, 90, 1}}, {}}, ParseCase{"34(45)g", {{34, 45, 7}}, {}}, ParseCase{"21(90)", {{21, 90, 0}}, {}},
        // Angles are kept as written, also above 180.
        ParseCase{"60(270)", {{60, 270, 0}}, {}}, ParseCase{"20-x-21", {{20, 0, 0}, {21, 0, 0}}, {1}},
        // h is no motion letter: directly after a number the piece fails, after a parenthesis
        // it is ignored.
        ParseCase{"20h", {}, {0}}, ParseCase{"21(90)h", {{21, 90, 0}}, {}}, ParseCase{"21(90)ab", {{21, 90, 0}}, {}},
        // Empty pieces are kept and each one is an error at its own position.
        ParseCase{"20--21", {{20, 0, 0}, {21, 0, 0}}, {1}}, ParseCase{"", {}, {0}}, ParseCase{"-", {}, {0, 1}},
        ParseCase{"20a-", {{20, 0, 1}}, {1}},
        // Numbers: 32-bit signed range, optional blanks and plus sign, nothing else.
        ParseCase{"2147483647", {{2147483647, 0, 0}}, {}}, ParseCase{"2147483648", {}, {0}}, ParseCase{"21(2147483648)", {}, {0}},
        ParseCase{"99999999999999999999", {}, {0}}, ParseCase{" +7 -007-\t8(+45 )c", {{7, 0, 0}, {7, 0, 0}, {8, 45, 3}}, {}},
        ParseCase{"+-++7-1 2-7x", {}, {0, 1, 2, 3}},
        // A letter or parenthesis with no number in front of it.
        ParseCase{"a-(90)-21()-21(a)", {}, {0, 1, 2, 3}},
        // The letter found at the end splits the piece; only the first part is the number.
        ParseCase{"1a2a", {{1, 0, 1}}, {}}, ParseCase{"10ab", {}, {0}},
        // Only the first parenthesis group counts; an unclosed one still gives its angle.
        ParseCase{"21(90)a(45)b", {{21, 90, 1}}, {}}, ParseCase{"21(45)(90)a", {{21, 45, 0}}, {}},
        ParseCase{"21(90", {{21, 90, 0}}, {}}, ParseCase{"21(90)a)b", {{21, 90, 1}}, {}}));

}  // namespace
