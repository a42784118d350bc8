/*
 * Turns a time within the tween's cycle into eased progress and leaves a dead target untouched.
 */
#include "platform/tween/Tweener.h"

#include <cmath>

#include "platform/log/Log.h"

namespace platform::tween {
namespace {

float checkedDuration(float seconds) {
    // NaN fails the comparison too, so it ends up as 0 like a negative length.
    if (seconds >= 0.0f && !std::isinf(seconds)) return seconds;
    log::warnf("tween: duration {} is not a length of time; the tween jumps to its end", seconds);
    return 0.0f;
}

}  // namespace

Tweener::Tweener(const Target& target, float duration) : Tween(target, kDefaultEase), m_duration(checkedDuration(duration)) {}

void Tweener::render(double c) {
    if (!target().alive()) return;
    // The end gives exactly 1 whatever the ease returns.
    apply(c >= m_duration ? 1.0 : evaluate(ease(), c / m_duration));
}

void Tweener::showStart() {
    if (target().alive()) apply(0.0);
}

}  // namespace platform::tween
