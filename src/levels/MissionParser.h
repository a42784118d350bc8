#pragma once
// Reader of the level script notation: tokens separated by "-", each a template number,
// an optional angle in parentheses and an optional motion letter a to g ("21(90)a").

#include <optional>
#include <string_view>
#include <vector>

#include "levels/MissionData.h"

namespace gyro {

class MissionParser {
public:
    // Never throws: a piece that cannot be read yields no token and logs
    // "关卡脚本错误 <position> <script>"; parsing goes on with the next piece.
    static std::vector<MissionData> priaseMissData(std::string_view str);

    // Optional white space, an optional "+", decimal digits that fit a signed 32-bit integer,
    // optional white space. Anything else, the empty text included, is nothing.
    static std::optional<std::int32_t> readNumber(std::string_view text);

    // a = 1 ... g = 7; 0 for anything else.
    static std::int32_t motionOfLetter(char letter);
};

}  // namespace gyro
