/*
 * Splits a script at each "-" and reads each piece from left to right with one position that moves
 * past the number, the angle and the letter; text left over is a problem. check() then asks the
 * template test about pieces that read, and files each piece as a token or as a problem, so a bad
 * piece does not hide later ones.
 */
#include "levels/LevelScriptCheck.h"

#include <charconv>

#include <fmt/format.h>

#include "platform/resources/Resources.h"

namespace gyro {
namespace {

constexpr std::string_view kLetters = "abcdefg";

// Reads decimal digits at `at` into `out`; false when there are none or they overflow.
bool readNumber(std::string_view s, std::size_t& at, std::int32_t& out) {
    const char* begin = s.data() + at;
    const char* end = s.data() + s.size();
    // from_chars alone would accept a leading minus sign.
    if (begin == end || *begin < '0' || *begin > '9') return false;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    // On overflow `at` stays on the first digit, which is how readPiece() tells a number too large
    // from one that is missing.
    if (ec != std::errc()) return false;
    at += static_cast<std::size_t>(ptr - begin);
    return true;
}

// Empty when the piece reads; else why not.
std::string readPiece(std::string_view piece, MissionData& token) {
    if (piece.empty()) return "the piece is empty (two \"-\" in a row, or one at an end)";
    std::size_t at = 0;
    if (!readNumber(piece, at, token.tunId))
        return at < piece.size() && piece[at] >= '0' && piece[at] <= '9' ? "the segment number is too large"
                                                                         : "it does not start with a segment number";
    if (at < piece.size() && piece[at] == '(') {
        ++at;
        if (!readNumber(piece, at, token.rtoVal)) return "the angle in parentheses is not a whole number of degrees";
        if (at >= piece.size() || piece[at] != ')') return "the angle's closing parenthesis is missing";
        ++at;
    }
    if (at < piece.size()) {
        const std::size_t letter = kLetters.find(piece[at]);
        if (letter == std::string_view::npos)
            return fmt::format("'{}' is not a motion letter (a to g)", std::string(piece.substr(at)));
        // For "21(90)a" the find gives 0, so the motion is 1; without a letter it stays 0.
        token.rtoInd = static_cast<std::int32_t>(letter) + 1;
        ++at;
    }
    if (at < piece.size()) return fmt::format("'{}' follows the end of the piece", std::string(piece.substr(at)));
    return {};
}

}  // namespace

bool LevelScriptCheck::gameHasTemplate(std::int32_t tunId) {
    // Negative numbers are refused before the lookup, so the finish segment -1 does not count.
    return tunId >= 0 && platform::Resources::isRegistered("Prefab/Game/Tunnel_" + std::to_string(tunId));
}

CheckedScript LevelScriptCheck::check(std::string_view script, const TemplateExists& exists) {
    CheckedScript out;
    std::size_t index = 0;
    std::size_t begin = 0;
    for (;;) {
        const std::size_t end = script.find('-', begin);
        const std::string_view piece = script.substr(begin, end == std::string_view::npos ? std::string_view::npos : end - begin);
        MissionData token;
        std::string why = readPiece(piece, token);
        if (why.empty() && !exists(token.tunId)) why = fmt::format("the game has no segment template {}", token.tunId);
        if (why.empty())
            out.tokens.push_back(token);
        else
            out.problems.push_back({index, std::string(piece), std::move(why)});
        // Tested after the piece is handled, so "10-" yields a last empty piece and an empty
        // script yields one problem.
        if (end == std::string_view::npos) break;
        begin = end + 1;
        ++index;
    }
    return out;
}

}  // namespace gyro
