#pragma once
// The player's key bindings over the default table of InputActions. Each rebindable action
// (the steering axis counts as two, one per direction) holds a list of triggers, keys and pad
// buttons; the pad's stick always steers. Two actions that can be read in the same context
// (a run, or a menu or panel) never share a trigger: a change that would is refused, naming the
// action that has it.
//
// The settings document keeps only what differs from the defaults, as a list of entries
// {"action": "pause", "inputs": ["key:p", "pad:start"]}; an entry replaces that action's triggers.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/InputActions.h"

namespace platform {

// One rebound action as the settings document stores it.
struct BindingEntry {
    std::string action;
    std::vector<std::string> inputs;

    bool operator==(const BindingEntry&) const = default;
};

class KeyBindings {
public:
    // A key or a pad button.
    struct Trigger {
        Binding::Source source = Binding::Source::Key;
        int code = 0;

        static Trigger key(KeyCode k) { return {Binding::Source::Key, static_cast<int>(k)}; }
        static Trigger pad(PadButton b) { return {Binding::Source::PadButton, static_cast<int>(b)}; }
        bool operator==(const Trigger&) const = default;
        // "key:left", "pad:start"; the label a player reads: "Left", "Pad Start".
        std::string name() const;
        std::string_view label() const;
        static std::optional<Trigger> fromName(std::string_view name);
    };

    struct Rebindable {
        Action action;
        float scale;       // the direction of an axis action; 1 otherwise
        const char* name;  // in the document: "steerLeft", "pause", ...
    };
    static const std::vector<Rebindable>& rebindables();
    static std::optional<std::size_t> indexOf(std::string_view name);

    // Whether some context reads both actions (so they may not share a trigger).
    static bool shareContext(Action a, Action b);

    // The defaults.
    KeyBindings();
    // Applies a document over the defaults. An unknown action or trigger name is dropped, and
    // so is a trigger another action already holds in a shared context; an entry left with no
    // trigger keeps the defaults. The problems go in one log line; the rest is kept.
    static KeyBindings fromDocument(const std::vector<BindingEntry>& entries);
    // Only the actions whose triggers differ from the defaults, in the order of rebindables().
    std::vector<BindingEntry> toDocument() const;

    const std::vector<Trigger>& triggers(std::size_t rebindable) const { return m_triggers.at(rebindable); }
    // The other action that holds the trigger in a context this one shares, if any.
    std::optional<std::size_t> conflict(std::size_t rebindable, Trigger t) const;
    // Binds the trigger: added to the action's triggers, or replacing those of its own kind (the
    // keys for a key, the pad buttons for a pad button). Refused (false, nothing changed) on a
    // conflict.
    bool bind(std::size_t rebindable, Trigger t, bool add);

    // The full table for InputActions.
    std::vector<Binding> table() const;

    bool operator==(const KeyBindings&) const = default;

private:
    std::vector<std::vector<Trigger>> m_triggers;  // one list per rebindable
};

}  // namespace platform
