/*
 * A table for tests of UTF-8 decoding, built on the first call and shared by reference afterwards.
 */
#pragma once
// UTF-8 inputs, well-formed and ill-formed, with the code points they decode to: each
// ill-formed sequence (its maximal subpart) is one U+FFFD.

#include <string>
#include <vector>

namespace testing_support {

struct Utf8Case {
    const char* name;
    // A std::string rather than a C string, so that a case can contain a NUL byte.
    std::string bytes;
    std::u32string expected;
};

inline const std::vector<Utf8Case>& utf8Cases() {
    // Some literals are split because a hex escape swallows every hex digit after it: \x80
    // followed directly by b would be read as one escape. The NUL case passes its length, as the
    // text would otherwise stop at the 0. Bytes count together only while they could still begin a
    // valid character: E2 82 could, so it gives one U+FFFD, but E0 80 could not, so each byte
    // gives its own.
    static const std::vector<Utf8Case> cases = {
        {"ASCII and every width", "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", U"a\u00E9\u20AC\U0001F600"},
        {"U+FFFD written out", "\xEF\xBF\xBD", U"\uFFFD"},
        {"stray continuation byte",
         "a\x80"
         "b",
         U"a\uFFFDb"},
        {"two stray continuation bytes", "\x80\xBF", U"\uFFFD\uFFFD"},
        {"C0 and C1 never start a sequence", "\xC0\xAF\xC1\xBF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"overlong three-byte form", "\xE0\x80\xAF", U"\uFFFD\uFFFD\uFFFD"},
        {"overlong four-byte form", "\xF0\x80\x80\xAF", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"surrogate", "\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},
        {"past U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"F5 and FF never start a sequence", "\xF5\x80\xFF", U"\uFFFD\uFFFD\uFFFD"},
        {"three-byte sequence cut before a letter",
         "\xE2\x82"
         "A",
         U"\uFFFD"
         "A"},
        {"four-byte sequence cut at the end", "x\xF0\x9F\x98", U"x\uFFFD"},
        {"lead byte at the end", "\xC2", U"\uFFFD"},
        {"lead byte before a lead byte", "\xE2\xC3\xA9", U"\uFFFD\u00E9"},
        {"continuation replaced by ASCII", "\xE2\x28\xA1", U"\uFFFD(\uFFFD"},
        {"NUL is a character", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    return cases;
}

}  // namespace testing_support
