#pragma once
// An endless run at top speed for the run benchmarks, and a run's quiet frames.

#include <cstdint>

#include "platform/core/World.h"
#include "run/GameManager.h"
#include "run/MainView.h"

namespace bench_support {

// Starts an endless run from the menu and sets it going at top speed (202 units a second) with
// the ball invulnerable, so that one run lasts the whole measurement; contacts are still found
// and reported every step.
inline void startTopSpeedRun(platform::World& world, gyro::GameManager& gm, float frame) {
    gm.initGame(0);
    for (int i = 0; i < 5; ++i) world.step(frame);
    if (gyro::MainView* view = gm.m_MainView.get())
        if (auto* ani = view->ballAni()) ani->m_duration = 202.0f;
    gm.m_isWudi = true;
}

// Frames that place no segment and do not follow one that did (the components that came with a
// segment start in the next frame): those a run spends most of its time in, and the ones that
// must not allocate. The gaps passed and gems taken in them are added up beside them, to show
// that they were not only empty stretches.
class QuietFrames {
public:
    // Before a frame's step.
    void before(const gyro::GameManager& gm) {
        m_view = gm.m_MainView.get();
        m_placedBefore = m_view ? m_view->segmentsPlaced() : 0;
        m_pointsBefore = gm.m_gamePoints;
        m_gemsBefore = gm.m_gameScore;
    }
    // After it: whether the frame was quiet (a new run screen counts as placing).
    bool after(const gyro::GameManager& gm) {
        const gyro::MainView* view = gm.m_MainView.get();
        const bool placed = view != m_view || (view && view->segmentsPlaced() != m_placedBefore);
        const bool quiet = !placed && !m_placedLastFrame;
        m_placedLastFrame = placed;
        if (!quiet) return false;
        ++frames;
        gaps += gm.m_gamePoints - m_pointsBefore;
        gems += gm.m_gameScore - m_gemsBefore;
        return true;
    }
    // A new run begins: its first frames place segments.
    void restart() { m_placedLastFrame = true; }

    long long frames = 0, gaps = 0, gems = 0;

private:
    const gyro::MainView* m_view = nullptr;
    std::uint64_t m_placedBefore = 0;
    long long m_pointsBefore = 0, m_gemsBefore = 0;
    bool m_placedLastFrame = true;
};

}  // namespace bench_support
