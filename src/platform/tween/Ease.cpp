/*
 * Turns linear progress into eased progress and converts ease values to and from their names.
 * evaluate settles the two ends and the linear case itself, then splits the enum value into a
 * curve family and a direction. Families are written as in-curves, and the other directions are
 * derived from them except where inOut has a formula of its own. Enum order ties the parts
 * together, since both the name table and the split rely on it.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace platform::tween {
namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158;  // about 10% overshoot
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas of equal curvature that meet at height 1. The second has its low point of 0.75 at
// 1.5 / 2.75 and extends 0.5 / 2.75 to each side, where the square term adds the missing 0.25.
double outBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1.0 / d) return n * t * t;
    if (t < 2.0 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// In-curve of a family; Out and InOut follow from it by mirroring.
double inCurve(Ease family, double t) {
    switch (family) {
        case Ease::InSine: return 1.0 - std::cos(t * kPi / 2.0);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        // 2^(10t - 10) is still 1/1024 at t = 0, so zero needs its own case.
        case Ease::InExpo: return t == 0.0 ? 0.0 : std::pow(2.0, 10.0 * t - 10.0);
        case Ease::InCirc: return 1.0 - std::sqrt(1.0 - t * t);
        case Ease::InBack: return (kBack + 1.0) * t * t * t - kBack * t * t;
        case Ease::InElastic:
            return t == 0.0 ? 0.0 : -std::pow(2.0, 10.0 * t - 10.0) * std::sin((10.0 * t - 10.75) * (2.0 * kPi / 3.0));
        case Ease::InBounce: return 1.0 - outBounce(1.0 - t);
        default: return t;
    }
}

double inOut(Ease family, double t) {
    switch (family) {
        case Ease::InBack: {
            // The in-out back curve uses a larger overshoot than the plain mirror would.
            const double u = 2.0 * t;
            if (t < 0.5) return (u * u * ((kBackInOut + 1.0) * u - kBackInOut)) / 2.0;
            const double v = u - 2.0;
            return (v * v * ((kBackInOut + 1.0) * v + kBackInOut) + 2.0) / 2.0;
        }
        case Ease::InElastic: {
            // Likewise a longer period (0.45) than the in and out curves (0.3).
            constexpr double c = 2.0 * kPi / 4.5;
            if (t < 0.5) return -(std::pow(2.0, 20.0 * t - 10.0) * std::sin((20.0 * t - 11.125) * c)) / 2.0;
            return (std::pow(2.0, -20.0 * t + 10.0) * std::sin((20.0 * t - 11.125) * c)) / 2.0 + 1.0;
        }
        default:
            // Each half is the in-curve at double speed and half height: InQuad at 0.75 gives 1 -
            // 0.25 / 2 = 0.875.
            if (t < 0.5) return inCurve(family, 2.0 * t) / 2.0;
            return 1.0 - inCurve(family, 2.0 - 2.0 * t) / 2.0;
    }
}

// Indexed by enum value, so the order must match Ease.
constexpr std::array<std::string_view, 31> kNames = {
    "Linear",    "InSine",     "OutSine",    "InOutSine",    "InQuad",     "OutQuad",   "InOutQuad",   "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",    "OutQuart",     "InOutQuart", "InQuint",   "OutQuint",    "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",  "InCirc",       "OutCirc",    "InOutCirc", "InBack",      "OutBack",
    "InOutBack", "InElastic",  "OutElastic", "InOutElastic", "InBounce",   "OutBounce", "InOutBounce",
};

}  // namespace

double evaluate(Ease ease, double t) {
    if (!(t > 0.0)) return 0.0;  // also NaN
    // Returning the ends before a formula runs keeps them free of rounding.
    if (t >= 1.0) return 1.0;
    if (ease == Ease::Linear) return t;
    const int index = static_cast<int>(ease) - 1;
    if (index < 0 || index >= 30) return t;
    // Needs the enum to list In, Out, InOut in threes after Linear. OutQuad is 5, so index 4 gives
    // family 4 (InQuad) and remainder 1, the out form.
    const auto family = static_cast<Ease>(1 + (index / 3) * 3);
    switch (index % 3) {
        case 0: return inCurve(family, t);
        case 1: return 1.0 - inCurve(family, 1.0 - t);
        default: return inOut(family, t);
    }
}

std::string_view easeName(Ease ease) {
    // A negative value wraps to a huge index and fails the bound check too.
    const auto i = static_cast<std::size_t>(ease);
    return i < kNames.size() ? kNames[i] : std::string_view("Unknown");
}

bool parseEase(std::string_view name, Ease& out) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (kNames[i] == name) {
            out = static_cast<Ease>(i);
            return true;
        }
    }
    return false;
}

}  // namespace platform::tween
