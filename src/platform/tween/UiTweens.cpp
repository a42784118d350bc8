/*
 * Binds UI components' accessors to the generic value tweens, with the component as the target, so
 * that its life bounds the tween's.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Slider.h"

namespace platform::tween {

TweenHandle fade(Graphic& graphic, float alpha, float duration) {
    Graphic* g = &graphic;
    return to(
        Target(graphic), [g] { return g->alpha(); }, [g](float a) { g->setAlpha(a); }, alpha, duration);
}

// Here target is the colour to reach; the object the tween is bound to is the graphic.
TweenHandle color(Graphic& graphic, const Color& target, float duration) {
    Graphic* g = &graphic;
    return to(
        Target(graphic), [g] { return g->color(); }, [g](glm::vec4 c) { g->setColor(c); }, target, duration);
}

TweenHandle value(Slider& slider, float target, float duration) {
    Slider* s = &slider;
    return to(
        Target(slider), [s] { return s->value(); }, [s](float v) { s->setValue(v); }, target, duration);
}

}  // namespace platform::tween
