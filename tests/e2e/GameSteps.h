#pragma once
// Steps that several journeys take with the game driven line by line: a seeded record's
// achievement counters, and challenge 1 won by the autopilot.

#include <map>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace game_steps {

// The achievement counters of a record, one for each of the 13 kinds: `counts` by kind, the
// others zero.
inline nlohmann::ordered_json achieveInfos(const std::map<int, int>& counts) {
    nlohmann::ordered_json info = nlohmann::ordered_json::array();
    for (int kind = 0; kind <= 12; ++kind) {
        const auto it = counts.find(kind);
        info.push_back(it == counts.end() ? 0 : it->second);
    }
    return info;
}

// The autopilot plays challenge 1 to its finish, looked at every `step` seconds of game time,
// then hands the pointer back. The game's own send is used, so one that checks every answer
// checks these too.
template <class Game>
void winChallengeOne(Game& game, double step) {
    game.send({{"cmd", "run"}, {"tp", 1}});
    game.send({{"cmd", "autopilot"}, {"on", true}});
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == true; }, 10.0, step));
    ASSERT_TRUE(game.until([&] { return game.state()["m_isGameStart"] == false; }, 300.0, step));
    game.send({{"cmd", "autopilot"}, {"on", false}});
}

}  // namespace game_steps
