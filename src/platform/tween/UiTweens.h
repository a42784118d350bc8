#pragma once
// Tweens of the UI toolkit's values: the colour and alpha of an image or a text, and the
// value of a slider. They follow the rules of Tweens.h and die with their component.

#include "platform/render/Color.h"
#include "platform/tween/Handle.h"

namespace platform {
class Graphic;
class Slider;
}  // namespace platform

namespace platform::tween {

// Only the alpha moves; the colour's red, green and blue stay whatever they are meanwhile.
TweenHandle fade(Graphic& graphic, float alpha, float duration);
// All four components, alpha included.
TweenHandle color(Graphic& graphic, const Color& to, float duration);
// Through the slider's own setter: clamped to its range, and its listeners hear each step.
TweenHandle value(Slider& slider, float to, float duration);

}  // namespace platform::tween
