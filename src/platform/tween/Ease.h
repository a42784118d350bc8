#pragma once
// The standard (Penner) easing curves. Each maps progress in [0, 1] to eased progress; every
// curve gives exactly 0 at 0 and exactly 1 at 1 (back and elastic overshoot in between).

#include <string_view>

namespace platform::tween {

enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

// What a tween eases with when none is set. Sequences default to Linear over their timeline.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

// Progress outside [0, 1] is clamped first.
double evaluate(Ease ease, double t);

// "OutQuad" and so on; "Unknown" for a value outside the enumeration.
std::string_view easeName(Ease ease);
// The ease of that name; false (and `out` untouched) for a name that is none of them.
bool parseEase(std::string_view name, Ease& out);

}  // namespace platform::tween
