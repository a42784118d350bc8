/*
 * Converts key and pad button codes to text and back through two constant tables, each row tying a
 * code to a name and a label. The public functions differ only in the table they pass and the
 * column they use: entryOf() searches by code for name() and label(), codeOf() searches by name
 * for fromName() and padFromName(). The tables are fixed at compile time, so lookups need no
 * set-up or locking, and the returned views stay valid for the whole run.
 */
#include "platform/input/KeyNames.h"

#include <array>

namespace platform {
namespace {

// One table row. The members are filled by position, and name and label share a type, so a row
// with the two swapped would still compile.
template <class Code>
struct Named {
    Code code;
    // The text codeOf() matches; changing one stops scripts and stored settings that use the old
    // name from being recognised.
    const char* name;
    // For display only: no lookup searches it, so "L-Shift" finds nothing where "lshift" finds the
    // key.
    const char* label;
};
using KeyName = Named<KeyCode>;
using PadName = Named<PadButton>;

// clang-format off
constexpr std::array kKeys = {
    KeyName{KeyCode::Escape, "escape", "Escape"}, KeyName{KeyCode::Space, "space", "Space"},
    KeyName{KeyCode::Return, "return", "Return"}, KeyName{KeyCode::Backspace, "backspace", "Backspace"},
    KeyName{KeyCode::Left, "left", "Left"}, KeyName{KeyCode::Right, "right", "Right"},
    KeyName{KeyCode::Up, "up", "Up"}, KeyName{KeyCode::Down, "down", "Down"},
    KeyName{KeyCode::A, "a", "A"}, KeyName{KeyCode::D, "d", "D"}, KeyName{KeyCode::P, "p", "P"}, KeyName{KeyCode::R, "r", "R"},
    KeyName{KeyCode::Tab, "tab", "Tab"}, KeyName{KeyCode::F11, "f11", "F11"},
    KeyName{KeyCode::B, "b", "B"}, KeyName{KeyCode::C, "c", "C"}, KeyName{KeyCode::E, "e", "E"}, KeyName{KeyCode::F, "f", "F"},
    KeyName{KeyCode::G, "g", "G"}, KeyName{KeyCode::H, "h", "H"}, KeyName{KeyCode::I, "i", "I"}, KeyName{KeyCode::J, "j", "J"},
    KeyName{KeyCode::K, "k", "K"}, KeyName{KeyCode::L, "l", "L"}, KeyName{KeyCode::M, "m", "M"}, KeyName{KeyCode::N, "n", "N"},
    KeyName{KeyCode::O, "o", "O"}, KeyName{KeyCode::Q, "q", "Q"}, KeyName{KeyCode::S, "s", "S"}, KeyName{KeyCode::T, "t", "T"},
    KeyName{KeyCode::U, "u", "U"}, KeyName{KeyCode::V, "v", "V"}, KeyName{KeyCode::W, "w", "W"}, KeyName{KeyCode::X, "x", "X"},
    KeyName{KeyCode::Y, "y", "Y"}, KeyName{KeyCode::Z, "z", "Z"},
    KeyName{KeyCode::Num0, "0", "0"}, KeyName{KeyCode::Num1, "1", "1"}, KeyName{KeyCode::Num2, "2", "2"},
    KeyName{KeyCode::Num3, "3", "3"}, KeyName{KeyCode::Num4, "4", "4"}, KeyName{KeyCode::Num5, "5", "5"},
    KeyName{KeyCode::Num6, "6", "6"}, KeyName{KeyCode::Num7, "7", "7"}, KeyName{KeyCode::Num8, "8", "8"},
    KeyName{KeyCode::Num9, "9", "9"},
    KeyName{KeyCode::F1, "f1", "F1"}, KeyName{KeyCode::F2, "f2", "F2"}, KeyName{KeyCode::F3, "f3", "F3"},
    KeyName{KeyCode::F4, "f4", "F4"}, KeyName{KeyCode::F5, "f5", "F5"}, KeyName{KeyCode::F6, "f6", "F6"},
    KeyName{KeyCode::F7, "f7", "F7"}, KeyName{KeyCode::F8, "f8", "F8"}, KeyName{KeyCode::F9, "f9", "F9"},
    KeyName{KeyCode::F10, "f10", "F10"}, KeyName{KeyCode::F12, "f12", "F12"},
    KeyName{KeyCode::LeftShift, "lshift", "L-Shift"}, KeyName{KeyCode::RightShift, "rshift", "R-Shift"},
    KeyName{KeyCode::LeftCtrl, "lctrl", "L-Ctrl"}, KeyName{KeyCode::RightCtrl, "rctrl", "R-Ctrl"},
    KeyName{KeyCode::LeftAlt, "lalt", "L-Alt"}, KeyName{KeyCode::RightAlt, "ralt", "R-Alt"},
    KeyName{KeyCode::Insert, "insert", "Insert"}, KeyName{KeyCode::Delete, "delete", "Delete"},
    KeyName{KeyCode::Home, "home", "Home"}, KeyName{KeyCode::End, "end", "End"},
    KeyName{KeyCode::PageUp, "pageup", "Page Up"}, KeyName{KeyCode::PageDown, "pagedown", "Page Down"},
    KeyName{KeyCode::Minus, "minus", "-"}, KeyName{KeyCode::Equals, "equals", "="},
    KeyName{KeyCode::LeftBracket, "leftbracket", "["}, KeyName{KeyCode::RightBracket, "rightbracket", "]"},
    KeyName{KeyCode::Semicolon, "semicolon", ";"}, KeyName{KeyCode::Apostrophe, "apostrophe", "'"},
    KeyName{KeyCode::Comma, "comma", ","}, KeyName{KeyCode::Period, "period", "."},
    KeyName{KeyCode::Slash, "slash", "/"}, KeyName{KeyCode::Backslash, "backslash", "\\"},
    KeyName{KeyCode::Grave, "grave", "`"},
};
// clang-format on
static_assert(kKeys.size() == static_cast<std::size_t>(kKeyCount), "every key has a name");

// Pad names may repeat key names: "a" is KeyCode::A in kKeys and PadButton::A here, so a caller
// must know which kind it has before choosing fromName() or padFromName().
constexpr std::array kPadButtons = {
    PadName{PadButton::A, "a", "Pad A"},
    PadName{PadButton::B, "b", "Pad B"},
    PadName{PadButton::Start, "start", "Pad Start"},
    PadName{PadButton::DpadUp, "dpup", "Pad Up"},
    PadName{PadButton::DpadDown, "dpdown", "Pad Down"},
    PadName{PadButton::DpadLeft, "dpleft", "Pad Left"},
    PadName{PadButton::DpadRight, "dpright", "Pad Right"},
};
// Raising kPadButtonCount without adding a row stops the build.
static_assert(kPadButtons.size() == static_cast<std::size_t>(kPadButtonCount), "every pad button has a name");

// Scans for the code and gives a pointer into the table, or null when no row has it. Code is
// deduced from both arguments, so a pad button passed with the key table does not compile.
template <class Code, std::size_t N>
const Named<Code>* entryOf(const std::array<Named<Code>, N>& table, Code code) {
    for (const auto& e : table)
        if (e.code == code) return &e;
    return nullptr;
}

// The reverse search. It compares the text, not the pointers, and case counts: "f5" gives
// KeyCode::F5, "F5" gives nullopt.
template <class Code, std::size_t N>
std::optional<Code> codeOf(const std::array<Named<Code>, N>& table, std::string_view name) {
    for (const auto& e : table)
        if (name == e.name) return e.code;
    return std::nullopt;
}

}  // namespace

std::string_view KeyNames::name(KeyCode key) {
    const auto* e = entryOf(kKeys, key);
    // The pointer is null for a code no row lists, such as an out-of-range number cast to KeyCode,
    // so it is tested before use.
    return e ? e->name : "";
}

std::string_view KeyNames::label(KeyCode key) {
    const auto* e = entryOf(kKeys, key);
    return e ? e->label : "?";
}

std::optional<KeyCode> KeyNames::fromName(std::string_view name) { return codeOf(kKeys, name); }

std::string_view KeyNames::name(PadButton button) {
    const auto* e = entryOf(kPadButtons, button);
    return e ? e->name : "";
}

std::string_view KeyNames::label(PadButton button) {
    const auto* e = entryOf(kPadButtons, button);
    return e ? e->label : "?";
}

std::optional<PadButton> KeyNames::padFromName(std::string_view name) { return codeOf(kPadButtons, name); }

}  // namespace platform
