#include "platform/input/KeyBindings.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/input/KeyNames.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

// The contexts an action is read in. Steering and the challenge's first Confirm belong to a
// run; focus moves, Retry (on the fail panel) to menus and panels; the pause panel reads Pause
// and Back too.
enum : unsigned { kRun = 1u, kMenu = 2u };

constexpr std::size_t kMaxProblemsLogged = 8;
// The prefix decides which set of names the rest is looked up in; A and B, for one, are both keys
// and pad buttons.
constexpr std::string_view kKeyPrefix = "key:";
constexpr std::string_view kPadPrefix = "pad:";

unsigned contextsOf(Action a) {
    switch (a) {
        case Action::Steer: return kRun;
        case Action::FocusNext:
        case Action::FocusPrevious:
        case Action::Retry: return kMenu;
        case Action::Pause:
        case Action::Back:
        case Action::Confirm:
        case Action::Fullscreen: return kRun | kMenu;
    }
    // A value the switch does not know counts for both contexts, so it clashes with every action
    // rather than slipping past the check.
    return kRun | kMenu;
}

bool sameKind(const KeyBindings::Trigger& a, const KeyBindings::Trigger& b) { return a.source == b.source; }

bool contains(const std::vector<KeyBindings::Trigger>& list, const KeyBindings::Trigger& t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

// Order does not matter. Equal sizes and a one-way search are enough because the lists hold no
// duplicates: fromDocument() and bind() keep them out.
bool sameSet(const std::vector<KeyBindings::Trigger>& a, const std::vector<KeyBindings::Trigger>& b) {
    if (a.size() != b.size()) return false;
    return std::all_of(a.begin(), a.end(), [&](const KeyBindings::Trigger& t) { return contains(b, t); });
}

// Sorts the flat default table into one list per rebindable, in the order of rebindables(); the
// other lists are indexed the same way.
const std::vector<std::vector<KeyBindings::Trigger>>& defaultTriggers() {
    static const std::vector<std::vector<KeyBindings::Trigger>> lists = [] {
        std::vector<std::vector<KeyBindings::Trigger>> out;
        for (const KeyBindings::Rebindable& r : KeyBindings::rebindables()) {
            std::vector<KeyBindings::Trigger> list;
            for (const Binding& b : InputActions::defaults()) {
                // Axes cannot be rebound, so they have no place in these lists; table() adds them
                // back.
                if (b.action != r.action || b.source == Binding::Source::PadAxis) continue;
                // The sign of the scale splits Steer in two: Left with -1 goes to steerLeft, Right
                // with 1 to steerRight. The other actions have a positive scale on both sides and
                // pass.
                if ((b.scale < 0.0f) != (r.scale < 0.0f)) continue;
                list.push_back({b.source, b.code});
            }
            out.push_back(std::move(list));
        }
        return out;
    }();
    return lists;
}

}  // namespace

std::string KeyBindings::Trigger::name() const {
    if (source == Binding::Source::PadButton)
        return std::string(kPadPrefix) + std::string(KeyNames::name(static_cast<PadButton>(code)));
    return std::string(kKeyPrefix) + std::string(KeyNames::name(static_cast<KeyCode>(code)));
}

std::string_view KeyBindings::Trigger::label() const {
    return source == Binding::Source::PadButton ? KeyNames::label(static_cast<PadButton>(code))
                                                : KeyNames::label(static_cast<KeyCode>(code));
}

// A known prefix with an unknown name falls through to the end and gives nullopt, just like a
// missing prefix.
std::optional<KeyBindings::Trigger> KeyBindings::Trigger::fromName(std::string_view name) {
    if (name.starts_with(kKeyPrefix))
        if (const auto k = KeyNames::fromName(name.substr(kKeyPrefix.size()))) return key(*k);
    if (name.starts_with(kPadPrefix))
        if (const auto b = KeyNames::padFromName(name.substr(kPadPrefix.size()))) return pad(*b);
    return std::nullopt;
}

// The position is the index the other methods take, and it also settles who wins in
// fromDocument(), so reordering changes the outcome of clashes. The names are those in the saved
// document: after a rename, entries under the old name are dropped as unknown.
const std::vector<KeyBindings::Rebindable>& KeyBindings::rebindables() {
    static const std::vector<Rebindable> list = {
        {Action::Steer, -1.0f, "steerLeft"},      {Action::Steer, 1.0f, "steerRight"},
        {Action::Pause, 1.0f, "pause"},           {Action::Back, 1.0f, "back"},
        {Action::Confirm, 1.0f, "confirm"},       {Action::Retry, 1.0f, "retry"},
        {Action::FocusNext, 1.0f, "focusNext"},   {Action::FocusPrevious, 1.0f, "focusPrevious"},
        {Action::Fullscreen, 1.0f, "fullscreen"},
    };
    return list;
}

std::optional<std::size_t> KeyBindings::indexOf(std::string_view name) {
    const auto& list = rebindables();
    for (std::size_t i = 0; i < list.size(); ++i)
        if (name == list[i].name) return i;
    return std::nullopt;
}

// Steer (1) and FocusNext (2) have no bit in common and may both use Right; Pause (3) overlaps
// with either.
bool KeyBindings::shareContext(Action a, Action b) { return (contextsOf(a) & contextsOf(b)) != 0; }

KeyBindings::KeyBindings() : m_triggers(defaultTriggers()) {}

// Gives the first other action that has the trigger. The action's own list is skipped, so binding
// a key it already has is no conflict. Left offered to steerRight clashes with steerLeft but not
// with focusPrevious, which is read in menus only. An index out of range throws, through at().
std::optional<std::size_t> KeyBindings::conflict(std::size_t rebindable, Trigger t) const {
    const Action own = rebindables().at(rebindable).action;
    for (std::size_t i = 0; i < m_triggers.size(); ++i)
        if (i != rebindable && shareContext(own, rebindables()[i].action) && contains(m_triggers[i], t)) return i;
    return std::nullopt;
}

// On a conflict it returns false and leaves everything as it was. Without add the trigger replaces
// those of its own kind only: Q bound to a steerLeft of Left, A and DpadLeft gives Q and DpadLeft.
bool KeyBindings::bind(std::size_t rebindable, Trigger t, bool add) {
    if (conflict(rebindable, t)) return false;
    std::vector<Trigger>& list = m_triggers.at(rebindable);
    if (contains(list, t) && add) return true;
    // The keys stay ahead of the pad buttons; a new trigger goes after the others of its kind.
    if (!add) list.erase(std::remove_if(list.begin(), list.end(), [&](const Trigger& o) { return sameKind(o, t); }), list.end());
    const bool isKey = t.source == Binding::Source::Key;
    // For a key this finds the first pad button and the key goes in before it. For a pad button
    // the test is false throughout, so the position is the end of the list.
    auto at = std::find_if(list.begin(), list.end(), [&](const Trigger& o) { return isKey && o.source != Binding::Source::Key; });
    list.insert(at, t);
    return true;
}

// Works in two passes over a copy of the defaults. The first takes in the entries one by one; the
// second settles clashes, which has to wait until it is known which actions were rebound at all.
// Whatever cannot be used is dropped and reported, and the rest still applies.
KeyBindings KeyBindings::fromDocument(const std::vector<BindingEntry>& entries) {
    KeyBindings out;
    std::vector<bool> rebound(out.m_triggers.size(), false);
    std::vector<std::string> problems;
    for (const BindingEntry& e : entries) {
        const auto index = indexOf(e.action);
        if (!index) {
            problems.push_back(fmt::format("unknown action '{}' dropped", e.action));
            continue;
        }
        if (rebound[*index]) problems.push_back(fmt::format("'{}' listed again; the later entry kept", e.action));
        std::vector<Trigger> list;
        for (const std::string& name : e.inputs) {
            const auto t = Trigger::fromName(name);
            if (!t)
                problems.push_back(fmt::format("unknown input '{}' of '{}' dropped", name, e.action));
            else if (!contains(list, *t))
                list.push_back(*t);
        }
        // Covers an entry saved without inputs as well as one whose names were all unknown.
        if (list.empty()) {
            problems.push_back(fmt::format("'{}' left with no input keeps its defaults", e.action));
            continue;
        }
        out.m_triggers[*index] = std::move(list);
        rebound[*index] = true;
    }
    // A rebound action gives way to the actions left at their defaults and to those rebound
    // before it, so one bad entry never takes a key from another.
    const auto& all = rebindables();
    // Finds the action that keeps trigger t from r. Precedence among rebound actions follows
    // rebindables(), not the document: if pause and back are both given the same new key, pause
    // (index 2) keeps it and back (index 3) loses it.
    auto taken = [&](std::size_t r, const Trigger& t) -> std::optional<std::size_t> {
        for (std::size_t i = 0; i < all.size(); ++i)
            if (i != r && (!rebound[i] || i < r) && shareContext(all[r].action, all[i].action) && contains(out.m_triggers[i], t))
                return i;
        return std::nullopt;
    };
    // Goes in rising order because taken() relies on the lists before r being final; those after r
    // are not consulted while they are marked as rebound.
    for (std::size_t r = 0; r < all.size(); ++r) {
        if (!rebound[r]) continue;
        // Builds a separate list, so out.m_triggers[r] is read to its end before the result
        // replaces it.
        auto keep = [&](const std::vector<Trigger>& list) {
            std::vector<Trigger> kept;
            for (const Trigger& t : list) {
                if (const auto other = taken(r, t))
                    problems.push_back(fmt::format("'{}' of '{}' dropped: '{}' has it", t.name(), all[r].name, all[*other].name));
                else
                    kept.push_back(t);
            }
            return kept;
        };
        out.m_triggers[r] = keep(out.m_triggers[r]);
        if (out.m_triggers[r].empty()) {
            problems.push_back(fmt::format("'{}' left with no input keeps its defaults", all[r].name));
            // The defaults go through the same filter, since an action rebound earlier may have
            // taken one of them.
            out.m_triggers[r] = keep(defaultTriggers()[r]);
        }
    }
    if (!problems.empty()) {
        // One line, however hostile the document: the first few problems and a count.
        std::string text;
        for (std::size_t i = 0; i < problems.size() && i < kMaxProblemsLogged; ++i) text += (i ? "; " : "") + problems[i];
        // With ten problems the line spells out eight and ends in "and 2 more".
        if (problems.size() > kMaxProblemsLogged) text += fmt::format("; and {} more", problems.size() - kMaxProblemsLogged);
        log::warnf("Settings: bindings: {}; the other bindings are kept", text);
    }
    return out;
}

// An action left out of the document reads back as its default, so only changed ones are written.
std::vector<BindingEntry> KeyBindings::toDocument() const {
    std::vector<BindingEntry> out;
    const auto& defaults = defaultTriggers();
    for (std::size_t r = 0; r < m_triggers.size(); ++r) {
        // Compared as sets: the same triggers in another order are not a change and are not saved.
        if (sameSet(m_triggers[r], defaults[r])) continue;
        BindingEntry e{rebindables()[r].name, {}};
        for (const Trigger& t : m_triggers[r]) e.inputs.push_back(t.name());
        out.push_back(std::move(e));
    }
    return out;
}

// The result is a complete table, fit to replace the one in InputActions. Each trigger takes the
// scale of its rebindable, which is how steerLeft gets its -1.
std::vector<Binding> KeyBindings::table() const {
    std::vector<Binding> out;
    const auto& all = rebindables();
    for (std::size_t r = 0; r < all.size(); ++r)
        for (const Trigger& t : m_triggers[r]) out.push_back({all[r].action, t.source, t.code, all[r].scale});
    // The lists hold no axes, so without this the stick would stop steering once the table is
    // replaced.
    for (const Binding& b : InputActions::defaults())
        if (b.source == Binding::Source::PadAxis) out.push_back(b);
    return out;
}

}  // namespace platform
