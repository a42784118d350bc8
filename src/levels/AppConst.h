#pragma once
// The game's built-in tables: level scripts, colours and (from BallRelockTable) the ball unlock
// conditions. Everything is constant except the two parsed lists, filled once by parseTables()
// when the run state starts.

#include <array>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "levels/MissionList.h"
#include "progress/BallRelockTable.h"

namespace gyro {

// Colours are given as 8-bit components; alpha is always 1.
constexpr glm::vec4 rgb255(int r, int g, int b) {
    return glm::vec4(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f);
}

struct AppConst : BallRelockTable {
    static constexpr int kChallengeCount = 50;
    static constexpr int kEndlessPieceCount = 30;

    // Challenge n is element n (1 to 50); element 0 is never played.
    static const std::array<std::string_view, kChallengeCount + 1> m_misStr;
    // Endless pieces 1 to 30; element 0 only seeds a new endless run and adds no token.
    static const std::array<std::string_view, kEndlessPieceCount + 1> m_misRel_a;

    // The scripts above, parsed in index order. Empty until parseTables().
    static inline std::vector<MissionList> m_missonDatas;
    static inline std::vector<MissionList> m_missonRelADatas;

    // Camera background per tube skin 1 to 20.
    static const std::array<glm::vec4, 21> m_bgColors;
    // Start colour of the ball's run effect per ball 1 to 51.
    static const std::array<glm::vec4, 52> m_runEfColors;

    // Parses both script tables into the lists; a second call changes nothing.
    static void parseTables();
    static bool tablesParsed() { return !m_missonDatas.empty(); }
};

}  // namespace gyro
