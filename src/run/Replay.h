#pragma once
// A recorded run: what it needs to be played again exactly (seed, run type, ball, skin, the
// fixed-step phase at its start, the game time of every frame and the steering turn of every
// frame) and what it produced (points, coins, ends), so a replay can tell when it diverges.

#include <cstdint>
#include <string>
#include <vector>

namespace gyro {

enum class ReplayEventKind : std::uint8_t {
    Start = 1,   // a challenge's first touch
    Revive = 2,  // the fail screen's second chance
    Point = 3,   // one call of addPoin (the finish's addPoin(0) included)
    Coin = 4,    // one coin gem
    End = 5,     // a settled end of the run
    Pause = 6,   // the player paused the run
    Resume = 7,  // and went on
    Quit = 8,    // left the run from the pause panel (settled as a death)
};

// Where in its frame an input event happened: before the run screen's update (a tap, an
// advert answer) or after it (a delayed call, between two frames).
enum class ReplayPhase : std::uint8_t { BeforeUpdate = 0, AfterUpdate = 1 };

struct ReplayEvent {
    std::uint32_t frame = 0;
    ReplayEventKind kind = ReplayEventKind::Point;
    ReplayPhase phase = ReplayPhase::BeforeUpdate;
    // End only.
    bool won = false;
    std::int32_t points = 0;
    std::int32_t coins = 0;

    bool operator==(const ReplayEvent&) const = default;
};

struct ReplayRun {
    // 0 endless, 1 to 50 challenge, kCustomRunType a level of a custom pack.
    std::int32_t runType = 0;
    std::uint64_t seed = 0;
    std::int32_t ball = 1;
    std::int32_t skin = 1;
    // Game time minus fixed-step time when the run scene started, and the fixed step.
    double fixedPhase = 0.0;
    float fixedDelta = 0.02f;
    // A custom level: where it came from and its script.
    std::string packName;
    std::string levelName;
    std::string script;
    // Seconds of game time of each frame, from the frame the run scene started.
    std::vector<float> frameDt;
    // Degrees the steering turned the ball in each frame (0: none); as long as frameDt.
    std::vector<float> turns;
    std::vector<ReplayEvent> events;

    // The last settled end, or null when the run never ended.
    const ReplayEvent* lastEnd() const {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->kind == ReplayEventKind::End) return &*it;
        return nullptr;
    }
    int revives() const {
        int n = 0;
        for (const auto& e : events) n += e.kind == ReplayEventKind::Revive ? 1 : 0;
        return n;
    }

    bool operator==(const ReplayRun&) const = default;
};

// One replay file: the runs of one session (--record) or one kept run.
struct ReplayFile {
    std::string gameVersion;
    std::vector<ReplayRun> runs;

    bool operator==(const ReplayFile&) const = default;
};

}  // namespace gyro
