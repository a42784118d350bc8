/*
 * Replays recorded runs through the live game and reports whether each one matches its recording.
 * For each run, GameManager starts the playback, the world is stepped with the recorded frame
 * times, and the recorder's verdict decides the line printed. One failed run makes the exit code
 * 1, but the runs after it are still played.
 */
#include "app/ReplayTool.h"

#include <cstdio>

#include "platform/core/World.h"
#include "run/GameManager.h"
#include "run/ReplayCodec.h"

namespace gyro::app {
namespace {

const char* kindText(const ReplayRun& run) {
    if (run.runType == 0) return "endless";
    if (run.runType == GameManager::kCustomRunType) return "custom level";
    return "challenge";
}

}  // namespace

int runReplay(platform::World& world, const std::string& path) {
    ReplayReadResult read = ReplayCodec::readFile(path);
    if (!read.file) {
        std::fprintf(stderr, "%s\n", read.error.c_str());
        return 2;
    }
    if (read.file->runs.empty()) {
        std::fprintf(stderr, "replay '%s' holds no run\n", path.c_str());
        return 2;
    }
    GameManager& gm = GameManager::Instance();
    int result = 0;
    int number = 0;
    for (const ReplayRun& run : read.file->runs) {
        ++number;
        const ReplayEvent* recordedEnd = run.lastEnd();
        if (!gm.playReplay(run)) {
            std::printf("run %d: cannot be played\n", number);
            result = 1;
            continue;
        }
        // The run scene starts in the first of the recorded frames.
        for (std::size_t k = 0; k < run.frameDt.size() && !gm.m_recorder.verdict().finished; ++k) world.step(run.frameDt[k]);
        RunRecorder::Verdict verdict = gm.m_recorder.verdict();
        // Frames that run out with no finished verdict count as a divergence; otherwise a run that
        // was never compared could pass as matching. The change is made to a local copy of the
        // verdict.
        if (!verdict.finished) {
            verdict.diverged = true;
            verdict.what = "the run screen never started";
        }
        // Frames count from 0, so three recorded frame times give last frame 2. This is the
        // recording's last frame, even if playback stopped sooner.
        const int lastFrame = run.frameDt.empty() ? 0 : static_cast<int>(run.frameDt.size()) - 1;
        std::string type = kindText(run);
        if (run.runType >= 1 && run.runType <= 50) type += " " + std::to_string(run.runType);
        if (run.runType == GameManager::kCustomRunType) type += " '" + run.levelName + "'";
        const char* outcome = recordedEnd ? (recordedEnd->won ? "won" : "lost") : "unfinished";
        if (verdict.diverged) {
            std::printf("run %d (%s): %d points, %d coins, last frame %d: DIVERGED at frame %u: %s\n", number, type.c_str(),
                        gm.m_gamePoints, gm.m_gameScore, lastFrame, verdict.firstDifferentFrame, verdict.what.c_str());
            result = 1;
        } else {
            std::printf("run %d (%s): %d points, %d coins, last frame %d, %s, %d revive(s): as recorded\n", number, type.c_str(),
                        gm.m_gamePoints, gm.m_gameScore, lastFrame, outcome, run.revives());
        }
        std::fflush(stdout);
    }
    gm.m_recorder.stopPlaying();
    return result;
}

}  // namespace gyro::app
