/*
 * Checks the text tables and the labels that show them. The fixture gives each test a new Texts
 * instance with two small tables, and the tests first cover plain lookups: fallback between
 * languages, filling of placeholders and the choice of language from the locale. The later tests
 * put labels in a world, switch the language and run frames, because a visible label picks up a
 * switch when a frame runs and not inside setLanguage. Texts is one shared instance, so it is
 * dropped both before and after each test.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "frame/LocalizedText.h"
#include "frame/Texts.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using gyro::LocalizedText;
using gyro::TextArgs;
using gyro::Texts;

// A fresh set of texts per test: a small English table and a Chinese one that lacks a key.
class TextsTest : public testing_support::TestWorld {
protected:
    // The old instance has to go first, since the tables are added to whatever instance Instance()
    // returns.
    TextsTest() {
        Texts::Depose();
        // Static entries outlive this constructor, so the tables stay valid for the whole test
        // even if only a view of them is kept.
        static const Texts::Entry en[] = {{"a.title", "Settings"}, {"a.best", "Best: {score}"}, {"a.only", "English only"}};
        static const Texts::Entry zh[] = {{"a.title", "设置"}, {"a.best", "历史最高分:{score}"}};
        texts().addTable(Texts::kEnglish, en);
        texts().addTable(Texts::kChinese, zh);
    }
    // Later tests must not find this test's tables or its chosen language.
    ~TextsTest() override { Texts::Depose(); }
    static Texts& texts() { return Texts::Instance(); }

    platform::Text& makeLabel(const std::string& name) { return *world.createObject(name)->addComponent<platform::Text>(); }
};

TEST_F(TextsTest, AKeyReadsInTheShownLanguageThenInEnglishThenAsItself) {
    struct Case {
        const char* language;
        const char* key;
        const char* text;
    };
    // The lookup order by example: with Chinese shown, "a.only" is not in the Chinese table and
    // comes out in English, and "a.missing" is in neither table and comes out as the key itself.
    const Case cases[] = {
        {Texts::kEnglish, "a.title", "Settings"},    {Texts::kChinese, "a.title", "设置"},
        {Texts::kChinese, "a.only", "English only"}, {Texts::kChinese, "a.missing", "a.missing"},
        {Texts::kEnglish, "a.missing", "a.missing"},
    };
    for (const Case& c : cases) {
        // Stops at a refused switch, as the lookups after it would be checked against the wrong
        // language.
        ASSERT_TRUE(texts().setLanguage(c.language));
        EXPECT_EQ(texts().get(c.key), c.text) << c.language << " " << c.key;
    }
    // The missing key was asked for twice: one warning names it.
    int warnings = 0;
    for (const auto& line : logLines())
        if (line.level == platform::log::Level::Warn && line.text.find("'a.missing'") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

TEST_F(TextsTest, ALanguageWithoutATableIsRefusedAndTheShownOneStays) {
    ASSERT_TRUE(texts().setLanguage(Texts::kChinese));
    // A refused switch must leave the revision alone, so that code comparing revisions sees no
    // change of language.
    const auto revision = texts().revision();
    EXPECT_FALSE(texts().setLanguage("fr"));
    EXPECT_EQ(texts().language(), Texts::kChinese);
    EXPECT_EQ(texts().revision(), revision);
    EXPECT_TRUE(logged(platform::log::Level::Warn, "'fr'"));
    EXPECT_EQ(texts().get("a.title"), "设置");
}

TEST_F(TextsTest, PlaceholdersAreFilledByNameAndNothingElseIsTouched) {
    struct Case {
        const char* pattern;
        TextArgs args;
        const char* filled;
    };
    // Arguments are matched by name, so giving b before a still yields "1 / 2". A name without an
    // argument keeps its braces, and so does anything that is not a closed, braced name, such as
    // "{x y}" or "{n". Filled values are not scanned again: "{state}" replaced by "{state}" stays
    // as it is.
    const Case cases[] = {
        {"Best: {score}", {{"score", 35}}, "Best: 35"},
        {"{a} / {b}", {{"b", 2}, {"a", 1}}, "1 / 2"},
        {"{n}{n}", {{"n", 7}}, "77"},
        {"Get {n} points", {}, "Get {n} points"},
        {"{ } {} {x y} { {n", {{"n", 1}}, "{ } {} {x y} { {n"},
        {"{state} then", {{"state", "{state}"}}, "{state} then"},
        {"历史最高分:{score}", {{"score", -3}}, "历史最高分:-3"},
    };
    for (const Case& c : cases) EXPECT_EQ(Texts::fill(c.pattern, c.args), c.filled) << c.pattern;
}

// The result is a set, so "{frame}" used twice is listed once. A hyphen is not part of a name,
// which is why "{a-b}" is left out.
TEST_F(TextsTest, PlaceholdersOfATextAreItsBracedNames) {
    EXPECT_EQ(Texts::placeholders("REPLAY {frame} / {frames}, {frame}"), (std::set<std::string>{"frame", "frames"}));
    EXPECT_EQ(Texts::placeholders("{ } {} {a-b} plain"), std::set<std::string>{});
}

TEST_F(TextsTest, TheSystemLocaleGivesChineseForEveryZhLocaleAndEnglishOtherwise) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* language;
    };
    // The arguments are tried in the order LC_ALL, LC_MESSAGES, LANG, and a null one is passed
    // over: with LC_ALL null, "zh_CN.UTF-8" in LC_MESSAGES beats "en_GB.UTF-8" in LANG. The region
    // after "zh" plays no part.
    const Case cases[] = {
        {nullptr, nullptr, "zh_CN.UTF-8", Texts::kChinese},
        {"", "", "zh_TW.UTF-8", Texts::kChinese},
        {nullptr, "zh_CN.UTF-8", "en_GB.UTF-8", Texts::kChinese},
        {"C.UTF-8", "zh_CN.UTF-8", "zh_CN.UTF-8", Texts::kEnglish},  // LC_ALL wins
        {"zh_SG", nullptr, "de_DE", Texts::kChinese},
        {nullptr, nullptr, "fr_FR.UTF-8", Texts::kEnglish},
        {nullptr, nullptr, "C", Texts::kEnglish},
        {nullptr, nullptr, nullptr, Texts::kEnglish},
        {"", "", "", Texts::kEnglish},
    };
    // Streaming a null char pointer is undefined, so the failure message prints "-" for a null
    // variable.
    for (const Case& c : cases)
        EXPECT_EQ(Texts::languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.language)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
}

TEST_F(TextsTest, ALabelFollowsASwitchOfLanguageOnTheNextFrameWithItsFigures) {
    platform::Text& title = makeLabel("title");
    platform::Text& best = makeLabel("best");
    LocalizedText::show(title, "a.title");
    // The label keeps the key together with its arguments, so after the switch the 35 is filled
    // into the Chinese pattern without another call.
    LocalizedText::show(best, "a.best", {{"score", 35}});
    EXPECT_EQ(title.text(), "Settings");
    EXPECT_EQ(best.text(), "Best: 35");
    frames(1);
    texts().setLanguage(Texts::kChinese);
    frames(1);
    EXPECT_EQ(title.text(), "设置");
    EXPECT_EQ(best.text(), "历史最高分:35");
}

// A hidden label is not refreshed by frames: it still reads "Settings" two frames after the
// switch. Activating it refreshes the text at once, with no frame run before the last check.
TEST_F(TextsTest, AHiddenLabelCatchesUpWhenShown) {
    platform::Text& title = makeLabel("title");
    LocalizedText::show(title, "a.title");
    title.gameObject().setActive(false);
    frames(1);
    texts().setLanguage(Texts::kChinese);
    frames(2);
    EXPECT_EQ(title.text(), "Settings");
    title.gameObject().setActive(true);
    EXPECT_EQ(title.text(), "设置");
}

TEST_F(TextsTest, APlainTextIsNoLongerRewritten) {
    platform::Text& label = makeLabel("label");
    LocalizedText::show(label, "a.title");
    // Cuts the label loose from its key. Were the key kept, the frame after the switch would
    // overwrite "12 / 50" with the title.
    LocalizedText::showPlain(label, "12 / 50");
    texts().setLanguage(Texts::kChinese);
    frames(1);
    EXPECT_EQ(label.text(), "12 / 50");
}

TEST_F(TextsTest, ACopiedLabelKeepsItsKeyAndFollowsTheLanguage) {
    platform::Text& label = makeLabel("template");
    LocalizedText::show(label, "a.best", {{"score", 9}});
    // Copied before the switch, so the Chinese text can only come from the copy following the
    // language with its own key and score.
    platform::GameObject* copy = platform::instantiate(label.gameObject());
    texts().setLanguage(Texts::kChinese);
    frames(1);
    EXPECT_EQ(copy->getComponent<platform::Text>()->text(), "历史最高分:9");
}

}  // namespace
