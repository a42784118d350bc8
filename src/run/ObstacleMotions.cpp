/*
 * Builds one tween sequence of local rotations per doEf call and leaves the tween system to play
 * it, so nothing here runs per frame. Four of the kinds loop forever; Roata1AnimationZ_a plays
 * once. m_desiner multiplies every angle, so -1 reverses the sense.
 */
#include "run/ObstacleMotions.h"

#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

namespace gyro {

namespace tw = platform::tween;

void Roata1Animation::doEf() {
    platform::Transform& t = transform();
    tw::sequence(gameObject())
        .append(tw::rotateLocal(t, {360.0f * static_cast<float>(m_desiner), 0.0f, 0.0f}, m_duration, tw::RotateMode::Beyond360)
                    .ease(m_Ease))
        .loops(tw::kForever);
}

void Roata1AnimationY::doEf() {
    platform::Transform& t = transform();
    auto seq = tw::sequence(gameObject());
    seq.append(
        tw::rotateLocal(t, {0.0f, 360.0f * static_cast<float>(m_desiner), 0.0f}, m_duration, tw::RotateMode::Add).ease(m_Ease));
    if (m_pause > 0.0f) seq.appendInterval(m_pause);
    seq.ease(m_Ease).loops(tw::kForever);
}

void Roata1AnimationZ1::doEf() {
    platform::Transform& t = transform();
    const float a = 50.0f * static_cast<float>(m_desiner);
    auto seq = tw::sequence(gameObject());
    // The steps add up: with m_desiner 1 the object goes to 50, 0, -50 and 0 degrees from its
    // start. They must sum to zero, or each loop would begin further round than the last.
    for (float step : {a, -a, -a, a})
        seq.append(tw::rotateLocal(t, {0.0f, 0.0f, step}, m_duration, tw::RotateMode::Add).ease(m_Ease));
    if (m_pause > 0.0f) seq.appendInterval(m_pause);
    seq.ease(m_Ease).loops(tw::kForever);
}

void Roata1AnimationZ2::doEf() {
    platform::Transform& t = transform();
    tw::sequence(gameObject())
        .append(tw::rotateLocal(t, {0.0f, 0.0f, -360.0f * static_cast<float>(m_desiner)}, m_duration, tw::RotateMode::Add)
                    .ease(m_Ease))
        .ease(m_Ease)
        .loops(tw::kForever);
}

void Roata1AnimationZ_a::start() {
    if (m_delay > 0.0f)
        invoke("doEf", m_delay, [this] { doEf(); });
    else
        doEf();
}

void Roata1AnimationZ_a::doEf() {
    platform::Transform& t = transform();
    auto seq = tw::sequence(gameObject());
    seq.append(
        tw::rotateLocal(t, {0.0f, 0.0f, static_cast<float>(m_desiner * m_rVal)}, m_duration, tw::RotateMode::Add).ease(m_Ease));
    // Zero leaves the second turn out, so the sequence ends after m_duration. The second angle
    // counts from where the first ended: 30 then -60 stops at -30 from the start.
    if (m_rrVal != 0)
        seq.append(tw::rotateLocal(t, {0.0f, 0.0f, static_cast<float>(m_desiner * m_rrVal)}, m_duration, tw::RotateMode::Add)
                       .ease(m_Ease));
}

}  // namespace gyro
