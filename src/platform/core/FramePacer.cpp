/*
 * Paces a loop against a stored deadline, using a clock and a sleep function that can be replaced.
 */
#include "platform/core/FramePacer.h"

#include <thread>

namespace platform {

int FramePacer::frameRate(int asked, int displayHz) {
    if (asked > 0) return asked;
    if (displayHz > 0) return displayHz;
    return 60;
}

// A rate of 0 or less becomes 60 here, unlike in setFrameRate, where it removes the cap.
FramePacer::FramePacer(int fps, Now now, Sleep sleep)
    : m_period(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / (fps > 0 ? fps : 60)))),
      m_now(std::move(now)),
      m_sleep(sleep ? std::move(sleep) : Sleep([](Clock::duration d) { std::this_thread::sleep_for(d); })),
      m_deadline(m_now() + m_period) {}

void FramePacer::setFrameRate(int fps) {
    m_period =
        fps > 0 ? std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps)) : Clock::duration{};
    m_deadline = m_now() + m_period;
}

void FramePacer::waitForNextFrame() {
    if (m_period == Clock::duration{}) return;
    const Clock::time_point now = m_now();
    if (now < m_deadline) {
        m_sleep(m_deadline - now);
        // Counting from the old deadline absorbs oversleep: with a 20 ms period, waking at 21
        // still leaves 40 as the next deadline.
        m_deadline += m_period;
        return;
    }
    m_deadline = now + m_period;
}

}  // namespace platform
