/*
 * Drives the life of a tween from local time. seek removes the delay, captures start values on
 * first arrival, finds the loop and the time within it, and hands that to the subclass's render;
 * completion fires once the last loop is shown. The setters can also show or take back a tween of
 * length 0 before its first frame. Callbacks run inside seek and may kill the tween, so m_dead is
 * checked again after each step that can run them.
 */
#include "platform/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenService.h"

namespace platform::tween {

Tween::Tween(const Target& target, Ease ease) : m_target(target), m_ease(ease) {}

Tween::~Tween() = default;

double Tween::totalLength() const {
    if (m_loops == kForever) return std::numeric_limits<double>::infinity();
    // The delay counts once, not per loop: delay 0.5 and three loops of 2 give 6.5.
    return m_delay + cycleLength() * std::max(1, m_loops);
}

void Tween::setDelay(float seconds) {
    if (!(seconds >= 0.0f) || std::isinf(seconds)) {
        log::warnf("tween: delay {} is not a length of time; the tween starts without delay", seconds);
        seconds = 0.0f;
    }
    m_delay = seconds;
    refreshInstant();
}

void Tween::setLoops(int count) { m_loops = count < 0 ? kForever : std::max(count, 1); }

void Tween::setRelative(bool relative) {
    m_relative = relative;
    refreshInstant();
}

void Tween::kill(bool complete) {
    if (m_dead) return;
    if (m_parent) {
        log::warn("tween: a tween inside a sequence lives and dies with its sequence; kill ignored");
        return;
    }
    // Has to happen while the tween is still alive, because seek stops early on a dead one. An
    // endless tween has no end to jump to.
    if (complete && m_loops != kForever && m_target.alive()) seek(totalLength());
    m_dead = true;
    if (m_service) m_service->markDirty();
}

void Tween::undoInstant() {
    if (!m_instant) return;
    m_instant = false;
    if (m_target.alive()) showStart();
    // Lets the start values be captured afresh and a sequence accept the tween.
    m_started = false;
}

void Tween::refreshInstant() {
    // After this, m_started is true only if the tween has really run.
    undoInstant();
    if (!isLeaf() || m_parent || m_dead || !m_service || m_started) return;
    if (m_delay > 0.0f || cycleLength() > 0.0 || !m_target.alive()) return;
    m_started = true;
    captureStart();
    render(0.0);
    m_instant = true;
}

void Tween::seek(double t) {
    const double pos = t - m_delay;
    if (pos < 0.0) {
        if (m_started) showStart();
        m_loop = 0;
        // Cleared so that playing forwards again can fire the completion again.
        m_completed = false;
        return;
    }
    if (!m_started) {
        m_started = true;
        m_loop = 0;
        captureStart();
        if (m_dead) return;
    }
    m_instant = false;
    // Read after captureStart, where a sequence fixes its length.
    const double cycle = cycleLength();
    const bool forever = m_loops == kForever;
    bool done = false;
    std::int64_t loop = 0;
    double c = 0.0;
    if (!(cycle > 0.0)) {
        if (forever && !m_completed) log::warn("tween: a tween of length 0 cannot loop forever; it plays once");
        done = true;
    } else {
        const auto loops = static_cast<std::int64_t>(std::max(1, m_loops));
        if (!forever && pos >= cycle * static_cast<double>(loops)) {
            loop = loops - 1;
            c = cycle;
            done = true;
        } else {
            // With cycle 2 and three loops, position 5 is loop 2 at time 1.
            const double q = std::floor(pos / cycle);
            loop = static_cast<std::int64_t>(q);
            c = std::clamp(pos - q * cycle, 0.0, cycle);
            // The division can round up to the loop count just before the end.
            if (!forever && loop >= loops) loop = loops - 1;
        }
        if (loop != m_loop) enterLoop(loop, cycle);
        if (m_dead) return;
    }
    render(c);
    if (m_dead) return;
    if (!done) {
        m_completed = false;
        return;
    }
    if (m_completed) return;
    // Set before the callback, so a seek from inside it does not fire it twice.
    m_completed = true;
    if (m_onComplete) World::guarded("tween completion", nullptr, [this] { m_onComplete(); });
}

void Tween::enterLoop(std::int64_t loop, double cycle) {
    if (loop > m_loop) {
        render(cycle);  // the loop that was playing ends first
        // Whole loops passed over in one long frame still show their steps, within a bound.
        constexpr std::int64_t kMaxReplayed = 64;
        // Going from loop 1 to loop 4 replays 2 and 3 here; loop 4 is only restarted, and seek
        // renders it.
        const std::int64_t replay = std::min(loop - m_loop - 1, kMaxReplayed);
        for (std::int64_t k = 0; k < replay && !m_dead; ++k) {
            restartCycle();
            render(cycle);
        }
    }
    restartCycle();
    m_loop = loop;
}

}  // namespace platform::tween
