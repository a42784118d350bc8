/*
 * Reads a script leniently: priaseMissData() cuts it at each "-", readPiece() picks the fields out
 * of one piece, and readNumber() converts them. Fields are cut at the first separator found, so
 * some extra text is passed over without a log line. A piece with an unreadable number gives no
 * token, so tokens after it move up and an index in the result need not match the position in the
 * script.
 */
#include "levels/MissionParser.h"

#include <cstdint>
#include <limits>

#include "platform/log/Log.h"

namespace gyro {

namespace {

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The text before the first `sep` (the whole text when there is none), and whether a
// second field exists after it.
std::string_view firstField(std::string_view text, char sep, std::string_view* rest = nullptr) {
    std::size_t at = text.find(sep);
    if (at == std::string_view::npos) {
        if (rest) *rest = {};
        return text;
    }
    if (rest) *rest = text.substr(at + 1);
    return text.substr(0, at);
}

// Reads one piece (no "-" inside) into a token; nothing when a number cannot be read.
std::optional<MissionData> readPiece(std::string_view piece) {
    std::string_view afterParen;
    const bool hasParen = piece.find('(') != std::string_view::npos;
    std::string_view head = firstField(piece, '(', &afterParen);

    if (!hasParen) {
        // The letter test goes a, b, ... g; the first letter the piece ends with decides.
        for (char letter = 'a'; letter <= 'g'; ++letter) {
            if (!piece.empty() && piece.back() == letter) {
                // Cut at the first such letter: "10a" and "10aa" both give 10 with motion 1, while
                // "10ab" leaves "10a" before the b and fails.
                auto id = MissionParser::readNumber(firstField(piece, letter));
                if (!id) return std::nullopt;
                return MissionData(*id, 0, MissionParser::motionOfLetter(letter));
            }
        }
        auto id = MissionParser::readNumber(piece);
        if (!id) return std::nullopt;
        return MissionData(*id, 0, 0);
    }

    auto id = MissionParser::readNumber(head);
    if (!id) return std::nullopt;
    // Only the second "("-part counts; later parts are ignored.
    std::string_view second = firstField(afterParen, '(');
    std::string_view afterClose;
    const bool hasClose = second.find(')') != std::string_view::npos;
    // "21(90)a" leaves "90)a" here, giving 90 and the rest "a". Without a ")" the whole part must
    // be a number, so "21(90" still reads.
    auto val = MissionParser::readNumber(firstField(second, ')', &afterClose));
    if (!val) return std::nullopt;
    std::int32_t ind = 0;
    if (hasClose) {
        std::string_view tail = firstField(afterClose, ')');
        // A tail of any other length means no motion: "21(90)ab" reads as "21(90)".
        if (tail.size() == 1) ind = MissionParser::motionOfLetter(tail[0]);
    }
    return MissionData(*id, *val, ind);
}

}  // namespace

std::int32_t MissionParser::motionOfLetter(char letter) {
    if (letter >= 'a' && letter <= 'g') return letter - 'a' + 1;
    return 0;
}

std::optional<std::int32_t> MissionParser::readNumber(std::string_view text) {
    std::size_t b = 0, e = text.size();
    while (b < e && isSpace(text[b])) ++b;
    while (e > b && isSpace(text[e - 1])) --e;
    // The sign comes after the trim, so " +5" reads but "+ 5" does not.
    if (b < e && text[b] == '+') ++b;
    if (b == e) return std::nullopt;
    std::int64_t value = 0;
    for (std::size_t i = b; i < e; ++i) {
        char c = text[i];
        if (c < '0' || c > '9') return std::nullopt;
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::vector<MissionData> MissionParser::priaseMissData(std::string_view str) {
    std::vector<MissionData> result;
    std::size_t start = 0;
    for (int i = 0;; ++i) {
        std::size_t end = str.find('-', start);
        std::string_view piece = str.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (auto token = readPiece(piece)) {
            result.push_back(*token);
        } else {
            platform::log::errorf("关卡脚本错误 {} {}", i, str);
        }
        // An empty script still passes through once, and so logs one error.
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return result;
}

}  // namespace gyro
