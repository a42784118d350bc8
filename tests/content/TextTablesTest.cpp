// The language tables as the game registers them: complete in both languages, every text
// drawable with the game's font, and the Chinese texts the game always showed kept as they were.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/Texts.h"
#include "platform/render/FontAtlas.h"

namespace gyro {
namespace {

const Texts::Table& tableOf(const char* language) {
    const Texts::Table* t = Texts::Instance().table(language);
    // A missing table is reported with ADD_FAILURE because the ASSERT macros return nothing and
    // cannot be used in a function that has a result. The caller then goes on with an empty table;
    // it is static so that the returned reference stays valid.
    if (!t) {
        ADD_FAILURE() << "no table for " << language;
        static const Texts::Table none;
        return none;
    }
    return *t;
}

TEST(TextTables, EveryKeyHasATextInBothLanguagesWithTheSamePlaceholders) {
    const Texts::Table& en = tableOf(Texts::kEnglish);
    const Texts::Table& zh = tableOf(Texts::kChinese);
    ASSERT_FALSE(en.empty());
    // Keys are compared in both directions, since one pass would miss keys found only in the other
    // table.
    for (const auto& [key, text] : en) EXPECT_TRUE(zh.count(key)) << key << " has no Chinese text";
    for (const auto& [key, text] : zh) EXPECT_TRUE(en.count(key)) << key << " has no English text";
    for (const auto* table : {&en, &zh})
        for (const auto& [key, text] : *table) EXPECT_FALSE(text.empty()) << key << " is empty";
    for (const auto& [key, text] : en) {
        auto other = zh.find(key);
        // The loop above has already reported this key, and there is no second text to compare.
        if (other == zh.end()) continue;
        EXPECT_EQ(Texts::placeholders(text), Texts::placeholders(other->second)) << key;
    }
}

TEST(TextTables, EveryCharacterOfEveryTextIsInTheFont) {
    platform::FontAtlas font(256);
    // Stops here when the font is absent, so that one clear message replaces a failure for each
    // character.
    ASSERT_TRUE(font.ok()) << "the game's font (fonts-wqy-microhei) is not installed";
    for (const char* language : {Texts::kEnglish, Texts::kChinese})
        for (const auto& [key, text] : tableOf(language))
            for (char32_t c : platform::FontAtlas::decodeUtf8(text)) {
                // A line break is the one character excused from having a glyph.
                if (c == U'\n') continue;
                EXPECT_TRUE(font.hasGlyph(c)) << language << " " << key << ": U+" << std::hex << static_cast<unsigned>(c)
                                              << " would be drawn as a missing-glyph box";
            }
}

TEST(TextTables, TheChineseTextsTheGameShowedStayAsTheyWere) {
    struct Case {
        const char* key;
        TextArgs args;
        const char* chinese;
        const char* english;
    };
    const Case cases[] = {
        {"best.score", {{"score", 35}}, "历史最高分:35", "Best: 35"},
        {"dialog.ok", {}, "确定", "OK"},
        {"dialog.cancel", {}, "取消", "Cancel"},
    };
    for (const Case& c : cases) {
        // The table's text is filled in before it is compared, so a score of 35 must give "Best:
        // 35" in English; the dialog cases pass no arguments. A key missing from a table makes
        // at() throw, which fails the test and skips the remaining cases.
        EXPECT_EQ(Texts::fill(tableOf(Texts::kChinese).at(c.key), c.args), c.chinese);
        EXPECT_EQ(Texts::fill(tableOf(Texts::kEnglish).at(c.key), c.args), c.english);
    }
}

}  // namespace
}  // namespace gyro
