/*
 * Looks up texts by key and fills in their placeholders. Tables are kept per language; get() falls
 * back from the shown language to English and then to the key, and fill() works on what it is
 * given. Adding a table or changing the language raises the revision that labels compare with
 * their own.
 */
#include "frame/Texts.h"

#include <cstdlib>

#include "platform/log/Log.h"

namespace gyro {
namespace {

// ASCII ranges are written out, so the answer does not depend on the C locale as isalnum's can.
bool isNameChar(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_'; }

// The placeholder that starts at `at` ('{'): its name and its length with the braces, or a
// length of 0 when the brace starts none.
std::pair<std::string_view, std::size_t> placeholderAt(std::string_view text, std::size_t at) {
    std::size_t end = at + 1;
    while (end < text.size() && isNameChar(text[end])) ++end;
    if (end == at + 1 || end >= text.size() || text[end] != '}') return {{}, 0};
    // For "{score}" at 0, end is 6: the name has 5 characters and the length is 7.
    return {text.substr(at + 1, end - at - 1), end - at + 1};
}

}  // namespace

void Texts::addTable(const std::string& language, std::span<const Entry> entries) {
    Table& table = m_tables[language];
    for (const Entry& e : entries) table[e.key] = e.text;
    ++m_revision;
}

const Texts::Table* Texts::table(const std::string& language) const {
    auto it = m_tables.find(language);
    return it == m_tables.end() ? nullptr : &it->second;
}

bool Texts::setLanguage(const std::string& language) {
    // Comes before the table test, so the language in force is accepted even without a table, and
    // the revision does not move.
    if (language == m_language) return true;
    if (!m_tables.count(language)) {
        platform::log::warnf("No texts for the language '{}'; the texts stay in '{}'", language, m_language);
        return false;
    }
    m_language = language;
    ++m_revision;
    platform::log::infof("Texts shown in '{}'", language);
    return true;
}

std::string Texts::get(std::string_view key) const {
    for (const std::string& language : {m_language, std::string(kEnglish)}) {
        if (const Table* t = table(language)) {
            auto it = t->find(key);
            if (it != t->end()) return it->second;
        }
    }
    // The set is not cleared when the language changes, so a key already warned about stays quiet
    // in the next language.
    if (m_warned.insert(std::string(key)).second) platform::log::warnf("No text for the key '{}'; the key is shown", key);
    return std::string(key);
}

std::string Texts::fill(std::string_view pattern, const TextArgs& args) {
    std::string out;
    out.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size();) {
        if (pattern[i] == '{') {
            auto [name, length] = placeholderAt(pattern, i);
            const TextArg* arg = nullptr;
            // There is no early exit, so of two arguments with the same name the last one wins.
            for (const TextArg& a : args)
                if (length && a.name == name) arg = &a;
            if (arg) {
                // The value goes straight to the output and is not scanned again, so braces inside
                // it stay literal.
                out += arg->value;
                i += length;
                continue;
            }
        }
        // Advances by one character only, so a placeholder right after a stray brace is still
        // found: "{{a}" with a = 5 gives "{5".
        out += pattern[i++];
    }
    return out;
}

std::set<std::string> Texts::placeholders(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t i = text.find('{'); i != std::string_view::npos; i = text.find('{', i + 1)) {
        auto [name, length] = placeholderAt(text, i);
        if (length) names.emplace(name);
    }
    return names;
}

std::string Texts::languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    for (const char* value : {lcAll, lcMessages, lang}) {
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (!value || !*value) continue;
        return std::string_view(value).substr(0, 2) == "zh" ? kChinese : kEnglish;
    }
    return kEnglish;
}

std::string Texts::systemLanguage() {
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace gyro
