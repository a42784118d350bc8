#pragma once
// The strict reading of a level script, for scripts that come from outside the game (custom
// packs, replays): where the game's own parser skips a piece it cannot read, this one reports
// every such piece, and also any piece after a parenthesis that is not exactly a motion letter
// and any segment number the game has no template for.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "levels/MissionData.h"

namespace gyro {

struct ScriptProblem {
    std::size_t piece = 0;  // 0-based position of the piece in the script
    std::string text;       // the piece as written
    std::string reason;
};

struct CheckedScript {
    std::vector<MissionData> tokens;  // complete only when problems is empty
    std::vector<ScriptProblem> problems;
    bool ok() const { return problems.empty() && !tokens.empty(); }
};

class LevelScriptCheck {
public:
    // Whether the game has a segment template of this number.
    using TemplateExists = std::function<bool(std::int32_t)>;
    // The game's own: a segment resource "Prefab/Game/Tunnel_<n>" is registered.
    static bool gameHasTemplate(std::int32_t tunId);

    static CheckedScript check(std::string_view script, const TemplateExists& exists = gameHasTemplate);
};

}  // namespace gyro
