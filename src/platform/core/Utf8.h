#pragma once
// The one UTF-8 decoder. Policy: each ill-formed sequence becomes one U+FFFD, the sequence
// being its maximal subpart (the longest start of a well-formed sequence, or one byte):
// a stray continuation byte, a byte that never starts a sequence (C0, C1, F5..FF), a lead
// byte whose continuation is missing or out of range (overlong forms, surrogates, values past
// U+10FFFF). The byte that broke a sequence is read again as the start of the next, so a
// well-formed character after a broken one is never swallowed.

#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Utf8 {
public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at text[i] (i < text.size()); moves i past what it read.
    static char32_t next(std::string_view text, std::size_t& i);
    static std::vector<char32_t> decode(std::string_view text);
    static bool valid(std::string_view text);
    // Appends the UTF-8 form of c (U+FFFD for a surrogate or a value past U+10FFFF).
    static void append(std::string& out, char32_t c);
};

}  // namespace platform
