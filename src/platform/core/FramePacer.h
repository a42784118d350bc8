#pragma once
// Holds a window's frame loop to a frame rate, for drivers and virtual displays where the swap
// does not wait for the display (no vsync): without it the loop spins as fast as it can.
// Deadlines follow one another by the frame period; a frame that ran late starts the next
// period from its end, so a stall is never made up by a burst of short frames.

#include <chrono>
#include <functional>

namespace platform {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    using Now = std::function<Clock::time_point()>;
    using Sleep = std::function<void(Clock::duration)>;

    // The frame rate a window's loop keeps: the one asked for (above 0), else the display's
    // refresh rate, else 60 when the display does not tell.
    static int frameRate(int asked, int displayHz);

    // Real clock and sleep unless a test gives its own. The first period begins here.
    explicit FramePacer(int fps, Now now = Clock::now, Sleep sleep = {});

    // Called once a frame, after its swap: sleeps out what is left of the frame's period.
    void waitForNextFrame();
    // Another rate from the next frame on; 0 or less: no cap (the loop never sleeps).
    void setFrameRate(int fps);

    Clock::duration period() const { return m_period; }

private:
    Clock::duration m_period;
    Now m_now;
    Sleep m_sleep;
    Clock::time_point m_deadline;
};

}  // namespace platform
