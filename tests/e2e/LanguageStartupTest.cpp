// The language at start-up: the command line's, else the stored one, else the system
// locale's at the first start; the choice is stored in the settings document and kept.

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/DriverCommand.h"
#include "support/Process.h"

using testing_support::answerLines;
using testing_support::driverCommand;
using testing_support::readFile;
using testing_support::runProcess;
using testing_support::TempDir;
using Json = nlohmann::ordered_json;

namespace {

// One session with the system locale `lang` (LC_ALL and LC_MESSAGES unset): the language
// shown and the shown text of the loading screen's line.
struct Shown {
    std::string language;
    std::string loading;
};

// Sets the locale in the test's own environment before launching, since LC_ALL and LC_MESSAGES
// would outrank LANG. Afterwards LANG becomes C.UTF-8, not whatever it held before the call.
Shown startWith(const std::string& dataDir, const char* lang, const std::vector<std::string>& extra = {}) {
    ::unsetenv("LC_ALL");
    ::unsetenv("LC_MESSAGES");
    ::setenv("LANG", lang, 1);
    std::vector<std::string> args{"--headless", "--no-guide", "--data-dir", dataDir};
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--script", "-"});
    std::string script;
    // The order fixes the answer indexes used below: 0 is the advance, 1 the language, 2 the
    // loading text.
    for (const Json& line : {driverCommand("advance", {{"frames", 2}}), driverCommand("language"),
                             driverCommand("get", {{"path", "Canvas/Loading"}, {"prop", "text"}}), driverCommand("quit")})
        script += line.dump() + "\n";
    auto result = runProcess(GYRO_EXE, args, script, 120);
    ::setenv("LANG", "C.UTF-8", 1);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    const auto answers = answerLines(result.out);
    // Indexes 1 and 2 are read below, so fewer than three answers fails the test and yields an
    // empty Shown. ASSERT_* cannot be used here because the function returns a value.
    if (answers.size() < 3) {
        ADD_FAILURE() << result.out;
        return {};
    }
    return {answers[1].value("value", ""), answers[2].value("value", "")};
}

std::string storedLanguage(const std::string& dataDir) {
    // With exceptions off, malformed text parses to a discarded value, which is not an object.
    // That gives "(no document)", while a document without the key gives an empty string.
    const Json doc = Json::parse(readFile(dataDir + "/settings.json"), nullptr, false);
    return doc.is_object() ? doc.value("language", "") : "(no document)";
}

TEST(LanguageStartup, TheFirstStartTakesTheSystemLocaleAndLaterStartsKeepTheChoice) {
    struct Case {
        const char* lang;
        const char* language;
        const char* loading;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh-CN", "加载中..."},
        {"en_GB.UTF-8", "en", "Loading..."},
        {"C", "en", "Loading..."},
    };
    for (const Case& c : cases) {
        // A new directory for each case makes the first launch a true first start; a settings
        // document left by the previous case would hold a language already.
        TempDir data;
        const Shown first = startWith(data.path(), c.lang);
        EXPECT_EQ(first.language, c.language) << c.lang;
        EXPECT_EQ(first.loading, c.loading) << c.lang;
        EXPECT_EQ(storedLanguage(data.path()), c.language) << c.lang;
        // The locale changes later: the stored choice stays.
        const Shown second = startWith(data.path(), std::string(c.language) == "en" ? "zh_CN.UTF-8" : "C");
        // The second locale alone would give the other language (zh_CN after an "en" case, C after
        // "zh-CN"), so a match has to come from the stored choice.
        EXPECT_EQ(second.language, c.language) << c.lang;
    }
}

TEST(LanguageStartup, TheCommandLineChoiceIsShownAndStored) {
    TempDir data;
    // The C locale alone gives "en", so the Chinese text shows that the option wins.
    EXPECT_EQ(startWith(data.path(), "C", {"--language", "zh-CN"}).loading, "加载中...");
    EXPECT_EQ(storedLanguage(data.path()), "zh-CN");
    // Same directory, now without the option: only the stored value can give "zh-CN".
    EXPECT_EQ(startWith(data.path(), "C").language, "zh-CN");
}

TEST(LanguageStartup, AStoredLanguageThatIsNotOfferedFallsBackToTheLocale) {
    TempDir data;
    // The temporary stream closes at the end of this statement, so the document is complete before
    // the program starts.
    std::ofstream(data.path() + "/settings.json") << R"({"language":"fr","musicVolume":40})";
    // zh_TW also leads to "zh-CN", which tells the locale's choice apart from the "en" that C
    // gives.
    EXPECT_EQ(startWith(data.path(), "zh_TW.UTF-8").language, "zh-CN");
    const std::string text = readFile(data.path() + "/settings.json");
    const Json doc = Json::parse(text, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << text;
    EXPECT_EQ(doc.value("language", ""), "zh-CN");
    // The default 0 differs from the 40 written above, so a dropped key fails here.
    EXPECT_EQ(doc.value("musicVolume", 0), 40) << "the other settings stay";
}

}  // namespace
