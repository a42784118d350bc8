/*
 * Plays the game unattended by stepping the world at a fixed frame length while an Autopilot
 * component is present, and prints the results. A helper starts one run through GameManager and
 * watches its state after each step until the run ends, its time limit passes or a stop is
 * requested. The entry point uses it for type 0 runs, whose points give a median, or for types 1
 * to 50 with up to five attempts each. Limits are measured in world time, not wall time, and a
 * requested stop returns 0 without a summary.
 */
#include "app/Autoplay.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/Startup.h"
#include "app/StopSignals.h"
#include "frame/DontDestroyOnSwitch.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"
#include "progress/UserInfo.h"
#include "run/GameManager.h"

namespace gyro::app {
namespace {

struct RunResult {
    bool won = false;
    int points = 0;
    int coins = 0;
    double seconds = 0.0;
};

// Plays one run of type tp to its end (or the time limit) and reports it.
RunResult playOne(platform::World& world, float frame, int tp, double limitSeconds) {
    GameManager& gm = GameManager::Instance();
    gm.initGame(tp);
    // Type 0 has no pass mark; missing user info or a ChaPass too short for tp also reads as not
    // passed.
    auto passed = [&] {
        return tp != 0 && gm.m_UserInfo && static_cast<std::size_t>(tp) < gm.m_UserInfo->ChaPass.size() &&
               gm.m_UserInfo->ChaPass[static_cast<std::size_t>(tp)] == 1;
    };
    const bool passedBefore = passed();
    const double begin = world.time().time;
    bool started = false;
    RunResult r;
    while (world.time().time - begin < limitSeconds && !stopRequested()) {
        world.step(frame);
        // The flag may still be down in the first steps after initGame, so only a fall after it
        // has been seen up ends the run.
        if (gm.m_isGameStart) started = true;
        if (started && !gm.m_isGameStart) break;
    }
    r.points = gm.m_gamePoints;
    r.coins = gm.m_gameScore;
    r.seconds = world.time().time - begin;
    r.won = !passedBefore && passed();
    return r;
}

}  // namespace

int runAutoplay(platform::World& world, const AppOptions& options, int runs, bool challenges) {
    platform::GameObject* pilot = world.createObject("Autopilot");
    pilot->addComponent<DontDestroyOnSwitch>();
    pilot->addComponent<Autopilot>();
    const float frame = 1.0f / static_cast<float>(options.fps);
    for (int i = 0; i < 3 && !stopRequested(); ++i) world.step(frame);  // the start scene settles

    if (challenges) {
        int failed = 0;
        for (int tp = 1; tp <= 50; ++tp) {
            bool won = false;
            int attempt = 0;
            for (attempt = 1; attempt <= 5 && !won; ++attempt) {
                const RunResult r = playOne(world, frame, tp, 900.0);
                if (stopRequested()) return 0;
                won = r.won;
                std::printf("challenge %d attempt %d: %s, %d points, %.1f s\n", tp, attempt, won ? "passed" : "lost", r.points,
                            r.seconds);
            }
            if (!won) ++failed;
        }
        std::printf("challenges not passed: %d\n", failed);
        std::fflush(stdout);
        return failed == 0 ? 0 : 1;
    }
    std::vector<int> points;
    for (int i = 1; i <= runs; ++i) {
        const RunResult r = playOne(world, frame, 0, 3600.0);
        if (stopRequested()) return 0;
        points.push_back(r.points);
        std::printf("run %d: %d points, %d coins, %.1f s\n", i, r.points, r.coins, r.seconds);
        std::fflush(stdout);
    }
    std::sort(points.begin(), points.end());
    // Takes the upper middle for an even count: with 4 runs it is index 2, the third lowest.
    if (!points.empty()) std::printf("median points: %d\n", points[points.size() / 2]);
    return 0;
}

}  // namespace gyro::app
