#pragma once
// Names of keys and pad buttons: the lower-case name used by scripts and, prefixed, by the
// settings ("left", "f5", "lshift"; "start", "dpleft"), and the label a player reads ("Left",
// "F5", "L-Shift", "Pad Start").

#include <optional>
#include <string_view>

#include "platform/input/InputEvent.h"

namespace platform {

struct KeyNames {
    static std::string_view name(KeyCode key);
    static std::string_view label(KeyCode key);
    // nullopt for a name no key has.
    static std::optional<KeyCode> fromName(std::string_view name);

    static std::string_view name(PadButton button);
    static std::string_view label(PadButton button);
    static std::optional<PadButton> padFromName(std::string_view name);
};

}  // namespace platform
