// The level script reader on arbitrary text: it must neither crash nor hang, every token it
// returns must be readable back from the piece it came from, and every piece it drops must be
// logged once.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "levels/MissionParser.h"
#include "platform/log/Log.h"

namespace {

void require(bool ok) {
    if (!ok) std::abort();
}

std::vector<std::string_view> pieces(std::string_view s) {
    std::vector<std::string_view> out;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = s.find('-', start);
        out.push_back(s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return out;
        start = end + 1;
    }
}

// The token must be what its piece spells: its template number first, its angle right after
// the first "(", and its motion letter present in the piece.
void checkReadsBack(const gyro::MissionData& t, std::string_view piece) {
    require(t.tunId >= 0 && t.rtoVal >= 0 && t.rtoInd >= 0 && t.rtoInd <= 7);
    std::size_t paren = piece.find('(');
    std::string_view head = piece.substr(0, paren);
    if (t.rtoInd != 0) require(piece.find(static_cast<char>('a' + t.rtoInd - 1)) != std::string_view::npos);
    if (paren == std::string_view::npos) {
        require(t.rtoVal == 0);
        if (t.rtoInd != 0) head = head.substr(0, head.find(static_cast<char>('a' + t.rtoInd - 1)));
        require(gyro::MissionParser::readNumber(head) == t.tunId);
        return;
    }
    require(gyro::MissionParser::readNumber(head) == t.tunId);
    std::string_view angle = piece.substr(paren + 1);
    angle = angle.substr(0, angle.find_first_of("()"));
    require(gyro::MissionParser::readNumber(angle) == t.rtoVal);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (platform::log::setConsole(false), true);
    (void)quiet;
    std::string_view script(reinterpret_cast<const char*>(data), size);

    std::size_t before = platform::log::lineCount();
    std::vector<gyro::MissionData> tokens = gyro::MissionParser::priaseMissData(script);
    std::size_t logged = platform::log::lineCount() - before;

    // Piece by piece the same reader must give the same tokens, in order.
    std::vector<std::string_view> parts = pieces(script);
    require(tokens.size() + logged == parts.size());
    std::size_t next = 0;
    for (std::string_view piece : parts) {
        std::vector<gyro::MissionData> one = gyro::MissionParser::priaseMissData(piece);
        require(one.size() <= 1);
        if (one.empty()) continue;
        require(next < tokens.size() && tokens[next] == one[0]);
        checkReadsBack(one[0], piece);
        ++next;
    }
    require(next == tokens.size());
    return 0;
}
