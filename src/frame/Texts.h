#pragma once
// The texts the player reads, by key, in the language chosen. Each language is one table of
// key -> text; the content layer registers the tables at start-up. A text with figures in it
// names them as placeholders ("Best: {score}"), filled when it is shown, so a language can put
// them where its grammar wants them. Log lines are never looked up here. Main thread only.

#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"

namespace gyro {

// A value for a placeholder: "{score}" is filled from the argument named "score".
struct TextArg {
    TextArg(std::string n, std::string v) : name(std::move(n)), value(std::move(v)) {}
    TextArg(std::string n, std::int64_t v) : name(std::move(n)), value(std::to_string(v)) {}
    std::string name;
    std::string value;
    bool operator==(const TextArg&) const = default;
};
using TextArgs = std::vector<TextArg>;

// A text key with the values of its placeholders; an empty key stands for no text.
struct KeyedText {
    std::string key;
    TextArgs args;
};

class Texts : public Util::Singleton<Texts> {
public:
    static constexpr const char* kEnglish = "en";
    static constexpr const char* kChinese = "zh-CN";

    struct Entry {
        const char* key;
        const char* text;
    };
    using Table = std::map<std::string, std::string, std::less<>>;

    // Adds a language's table, or adds to it (a key given again takes the later text).
    void addTable(const std::string& language, std::span<const Entry> entries);
    const Table* table(const std::string& language) const;

    // Switches the shown language; one without a table is refused with a warning and the
    // current one stays. Returns whether the language in force is now `language`.
    bool setLanguage(const std::string& language);
    const std::string& language() const { return m_language; }
    // Moves on at every change of the language or of a table, so shown labels know to write
    // themselves again.
    std::uint64_t revision() const { return m_revision; }

    // The key's text in the shown language; else the English one; else the key itself, with one
    // warning per key, so a missing text is seen on screen and in the log without harm.
    std::string get(std::string_view key) const;
    std::string format(std::string_view key, const TextArgs& args) const { return fill(get(key), args); }

    // Every "{name}" of `pattern` replaced by the argument of that name; a placeholder without
    // an argument stays as it stands.
    static std::string fill(std::string_view pattern, const TextArgs& args);
    // The names of the placeholders of a text, each once.
    static std::set<std::string> placeholders(std::string_view text);
    // The language of a system locale, from the environment's LC_ALL, LC_MESSAGES and LANG
    // (the first one set wins, as in POSIX): any "zh" locale gives Simplified Chinese, every
    // other one (and none) English.
    static std::string languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string systemLanguage();

private:
    std::map<std::string, Table> m_tables;
    std::string m_language = kEnglish;
    std::uint64_t m_revision = 1;
    mutable std::set<std::string, std::less<>> m_warned;
};

// The shown language's text of a key (Texts::get).
inline std::string tr(std::string_view key) { return Texts::Instance().get(key); }
inline std::string tr(std::string_view key, const TextArgs& args) { return Texts::Instance().format(key, args); }
inline std::string tr(const KeyedText& text) { return Texts::Instance().format(text.key, text.args); }

}  // namespace gyro
