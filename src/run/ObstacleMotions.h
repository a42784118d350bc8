#pragma once
// Obstacles and previews that turn by themselves: each builds one tween sequence of its
// object's local rotation when it starts (after m_delay seconds when that is set).

#include "platform/core/Component.h"
#include "platform/tween/Ease.h"

namespace gyro {

template <class Derived>
class ObstacleMotion : public platform::ComponentOf<Derived> {
public:
    float m_duration = 1.0f;
    float m_pause = 0.0f;
    platform::tween::Ease m_Ease = platform::tween::Ease::Linear;
    int m_desiner = 1;
    float m_delay = 0.0f;

    void start() override {
        if (m_delay > 0.0f)
            this->invoke("doEf", m_delay, [this] { static_cast<Derived*>(this)->doEf(); });
        else
            static_cast<Derived*>(this)->doEf();
    }
};

// Full turns about local x, forever (the Euler x angle runs 0 -> 360 each cycle).
class Roata1Animation : public ObstacleMotion<Roata1Animation> {
public:
    void doEf();
};

// Full turns about local y with a rest after each, forever.
class Roata1AnimationY : public ObstacleMotion<Roata1AnimationY> {
public:
    void doEf();
};

// A swing to one side and back, then to the other side and back, forever.
class Roata1AnimationZ1 : public ObstacleMotion<Roata1AnimationZ1> {
public:
    void doEf();
};

// Full turns about local z in the negative sense, forever.
class Roata1AnimationZ2 : public ObstacleMotion<Roata1AnimationZ2> {
public:
    void doEf();
};

// The one-shot turn of a script token's motion letter: by m_rVal, then by m_rrVal when set.
class Roata1AnimationZ_a : public platform::ComponentOf<Roata1AnimationZ_a> {
public:
    float m_duration = 1.0f;
    platform::tween::Ease m_Ease = platform::tween::Ease::Linear;
    int m_desiner = 1;
    int m_rVal = 30;
    int m_rrVal = 0;
    float m_delay = 0.0f;

    void start() override;
    void doEf();
};

}  // namespace gyro
