/*
 * Turns UTF-8 bytes into code points and back. decode() and valid() both step through the text
 * with next(), so they agree on what is ill-formed; append() is the encoder and writes only
 * well-formed sequences. No state is kept between calls.
 */
#include "platform/core/Utf8.h"

namespace platform {

// Reads at least one byte, so loops over it end. On a bad continuation byte it returns before
// moving past that byte.
char32_t Utf8::next(std::string_view text, std::size_t& i) {
    const auto b = static_cast<unsigned char>(text[i++]);
    if (b < 0x80) return b;
    int extra = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the first continuation byte
    if (b >= 0xC2 && b <= 0xDF) {
        extra = 1;
    } else if (b >= 0xE0 && b <= 0xEF) {
        extra = 2;
        if (b == 0xE0)
            low = 0xA0;  // shorter forms are overlong
        else if (b == 0xED)
            high = 0x9F;  // D800..DFFF are surrogates
    } else if (b >= 0xF0 && b <= 0xF4) {
        extra = 3;
        if (b == 0xF0)
            low = 0x90;
        else if (b == 0xF4)
            high = 0x8F;  // past U+10FFFF
    } else {
        return kReplacement;
    }
    // The mask keeps the payload of the lead byte: 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
    // E2 82 AC gives 0x2, then 0x82, then 0x20AC.
    char32_t c = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= text.size()) return kReplacement;
        const auto cc = static_cast<unsigned char>(text[i]);
        if (cc < (k == 0 ? low : 0x80) || cc > (k == 0 ? high : 0xBF)) return kReplacement;
        c = (c << 6) | (cc & 0x3F);
        ++i;
    }
    return c;
}

std::vector<char32_t> Utf8::decode(std::string_view text) {
    std::vector<char32_t> out;
    // Each code point takes at least one byte, so the byte count is an upper bound.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) out.push_back(next(text, i));
    return out;
}

bool Utf8::valid(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t at = i;
        // U+FFFD written out is three bytes; a replacement for bad input is fewer or differs.
        if (next(text, i) == kReplacement && text.substr(at, i - at) != "\xEF\xBF\xBD") return false;
    }
    return true;
}

void Utf8::append(std::string& out, char32_t c) {
    // Replaced before the length is chosen, so the three-byte branch never writes a surrogate.
    if (c > 0x10FFFF || (c >= 0xD800 && c < 0xE000)) c = kReplacement;
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace platform
