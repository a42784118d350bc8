/*
 * Plays a recorded run by taking over the pacing of the world's frames. watch() reads the file,
 * installs pace() as the pacer and starts playback through GameManager; pace() then turns real
 * time into a budget and spends it on the recorded frame lengths. m_run doubles as the sign that a
 * watch is on, so restart() and leave() do nothing without it.
 */
#include "screens/ReplayWatch.h"

#include <algorithm>

#include "frame/SceneManager.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "run/GameManager.h"
#include "run/ReplayCodec.h"

namespace gyro {

namespace {
// Bounds the recorded frames run in one real frame; what is still due stays in the budget for the
// next.
constexpr int kMaxFramesPerStep = 16;
}

bool ReplayWatch::watch(platform::World& world, const std::string& path) {
    ReplayReadResult read = ReplayCodec::readFile(path);
    if (!read.file || read.file->runs.empty()) {
        platform::log::errorf("{}; nothing to watch", read.file ? "replay '" + path + "' holds no run" : read.error);
        return false;
    }
    m_run = read.file->runs.front();
    m_world = &world;
    m_speed = 1;
    m_paused = false;
    // Installed before restart(), because a refused run makes restart() call leave(), which
    // removes the pacer again. In the other order it would stay installed with nothing to watch.
    world.setPacer([this](platform::World& w, float dt) { pace(w, dt); });
    restart();
    // Empty by now if playback was refused, since leave() resets it.
    return m_run.has_value();
}

void ReplayWatch::nextSpeed() { m_speed = m_speed >= 4 ? 1 : m_speed * 2; }

void ReplayWatch::setPaused(bool paused) { m_paused = paused; }

void ReplayWatch::restart() {
    if (!m_run) return;
    // Time saved up before the restart must not be spent on the first frames of the new playback.
    m_budget = 0.0;
    m_paused = false;
    if (!GameManager::Instance().playReplay(*m_run)) leave();
}

void ReplayWatch::leave() {
    if (!m_run) return;
    m_run.reset();
    GameManager::Instance().m_recorder.stopPlaying();
    if (m_world) m_world->setPacer(nullptr);
    m_world = nullptr;
    SceneManager::Instance().LoadSceneAsync(kMainMenuScene);
}

void ReplayWatch::pace(platform::World& world, float realDt) {
    RunRecorder& recorder = GameManager::Instance().m_recorder;
    const ReplayRun* run = recorder.playingRun();
    int stepped = 0;
    if (run && !recorder.playbackBegun()) {
        // The frame that switches to the run scene is the replay's first: it gets its own time.
        world.step(run->frameDt.empty() ? 0.0f : run->frameDt[0]);
        return;
    }
    if (run && !m_paused && !recorder.verdict().finished) {
        // At 4x, a real frame of 0.016 s adds 0.064 s: enough for three recorded frames of 0.02 s,
        // with 0.004 s carried over. The cap of one second keeps a long stall from being followed
        // by a long rush to catch up.
        m_budget = std::min(m_budget + static_cast<double>(realDt) * m_speed, 1.0);
        // A step can end or replace the playback, so everything is checked again each time, the
        // run pointer before it is read. The 1e-9 absorbs rounding, so that a frame due exactly
        // now is not put off.
        while (stepped < kMaxFramesPerStep && recorder.playingRun() == run && !recorder.verdict().finished &&
               recorder.frame() < run->frameDt.size() && m_budget + 1e-9 >= run->frameDt[recorder.frame()]) {
            const float dt = run->frameDt[recorder.frame()];
            m_budget -= dt;
            world.step(dt);
            ++stepped;
        }
    }
    if (stepped > 0) return;
    // Nothing of the run is due: the frame still runs for the watch's own buttons, held.
    recorder.setHeld(true);
    world.step(0.0f);
    recorder.setHeld(false);
}

}  // namespace gyro
