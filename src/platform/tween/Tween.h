#pragma once
// Base of tweens and sequences: delay, loops (each loop restarts from the start), ease,
// completion callback, and the walk of local time that every kind shares.
// A tween lives in its world's TweenService; callers observe it through a weak handle.

#include <cstdint>
#include <functional>

#include "platform/core/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Target.h"

namespace platform::tween {

class Sequence;
class TweenService;

inline constexpr int kForever = -1;

class Tween : public Object {
public:
    Tween(const Target& target, Ease ease);
    ~Tween() override;
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    const Target& target() const { return m_target; }
    float delay() const { return m_delay; }
    int loops() const { return m_loops; }
    Ease ease() const { return m_ease; }
    bool relative() const { return m_relative; }

    // Builders, meant for the call that creates the tween (before its first frame).
    void setDelay(float seconds);
    // A count of 1 or more, or kForever; 0 plays once.
    void setLoops(int count);
    void setEase(Ease ease) { m_ease = ease; }
    // The end value is an offset from the value at the start (tweens of a value only).
    void setRelative(bool relative);
    void setOnComplete(std::function<void()> fn) { m_onComplete = std::move(fn); }

    // Stops it. With complete, a tween that ends by itself first jumps to its end (completion
    // callback included). Nested tweens go with their sequence and refuse this.
    void kill(bool complete = false);

    bool isAlive() const { return !m_dead; }
    bool isNested() const { return m_parent != nullptr; }
    bool started() const { return m_started; }
    bool completed() const { return m_completed; }
    // The loop being played, from 0.
    std::int64_t loopIndex() const { return m_loop; }

    // One loop, without the delay.
    virtual double cycleLength() const = 0;
    // Delay plus all loops; infinite for kForever.
    double totalLength() const;

    // Shows the tween at local time t (its delay included) and fires what t has reached.
    // Called with times that may go backwards when a sequence rewinds or eases its timeline.
    void seek(double t);

protected:
    // Records the values the tween starts from (the first time it is reached).
    virtual void captureStart() = 0;
    // Shows cycle time c, 0 <= c <= cycleLength(); c == cycleLength() is the exact end.
    virtual void render(double c) = 0;
    // Back to the state before the first cycle began (a rewind past the start).
    virtual void showStart() = 0;
    // A new loop begins after the previous one was shown at its end.
    virtual void restartCycle() {}
    virtual bool isLeaf() const { return true; }

private:
    friend class Sequence;
    friend class TweenService;

    // A free tween of length 0 shows its end value as soon as it is made; a change that
    // makes it otherwise (a delay, nesting) takes that back first.
    void refreshInstant();
    void undoInstant();
    void enterLoop(std::int64_t loop, double cycle);

    Target m_target;
    Ease m_ease;
    float m_delay = 0.0f;
    int m_loops = 1;
    bool m_relative = false;
    std::function<void()> m_onComplete;

    TweenService* m_service = nullptr;
    Sequence* m_parent = nullptr;
    double m_createdAt = 0.0;
    std::int64_t m_loop = 0;
    bool m_started = false;
    bool m_completed = false;
    bool m_dead = false;
    bool m_instant = false;
};

}  // namespace platform::tween
