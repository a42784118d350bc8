#pragma once
// A tween of one value over a fixed duration, eased; the kinds differ in what they drive.

#include "platform/tween/Tween.h"

namespace platform::tween {

class Tweener : public Tween {
public:
    // A negative or non-finite duration is logged and taken as 0.
    Tweener(const Target& target, float duration);

    float duration() const { return m_duration; }
    double cycleLength() const override { return m_duration; }

protected:
    // Shows eased progress p: exactly the start value at 0 and exactly the end value at 1.
    virtual void apply(double p) = 0;

    void render(double c) final;
    void showStart() final;

private:
    float m_duration;
};

}  // namespace platform::tween
