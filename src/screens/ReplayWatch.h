#pragma once
// Watching a kept replay in the run scene: the recorded frames are played at their own frame
// times (the world's frames are paced by the watch, so a window's real frame length never
// reaches the run), at 1x, 2x or 4x of real time, with pause and restart. The player's input
// is off; the outcome on screen is the recorded one. Lives across the scene switch into and
// out of the run scene.

#include <optional>
#include <string>

#include "frame/Singleton.h"
#include "run/Replay.h"

namespace platform {
class World;
}

namespace gyro {

class ReplayWatch : public Util::Singleton<ReplayWatch> {
public:
    // Starts watching the first run of the replay file at `path`; false (logged) when the file
    // is refused or the run cannot be played.
    bool watch(platform::World& world, const std::string& path);
    bool watching() const { return m_run.has_value(); }

    int speed() const { return m_speed; }
    // 1x, 2x, 4x, then 1x again.
    void nextSpeed();
    bool paused() const { return m_paused; }
    void setPaused(bool paused);
    // From the first frame again.
    void restart();
    // Back to the main menu; the world's frames are its own again.
    void leave();

    // One real frame of `realDt` seconds: the recorded frames that are due run.
    void pace(platform::World& world, float realDt);

private:
    std::optional<ReplayRun> m_run;
    platform::World* m_world = nullptr;
    int m_speed = 1;
    bool m_paused = false;
    double m_budget = 0.0;
};

}  // namespace gyro
