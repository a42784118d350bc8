/*
 * Plays each level of a custom pack with the autopilot and turns the outcomes into printed lines
 * and an exit code. runPackCheck reads the pack and puts the pilot in the world, then
 * checkLevelWithAutopilot starts the runs through the shared GameManager and steps the world until
 * each ends.
 */
#include "app/PackCheck.h"

#include <algorithm>
#include <cstdio>

#include "frame/DontDestroyOnSwitch.h"
#include "levels/CustomPack.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "run/Autopilot.h"
#include "run/GameManager.h"

namespace gyro::app {

// Stops at the first attempt that passes. The index is not checked here, so it must be below the
// number of levels.
PackLevelCheck checkLevelWithAutopilot(platform::World& world, const CustomPack& pack, std::size_t index, float frame) {
    GameManager& gm = GameManager::Instance();
    const PackLevel& level = pack.levels[index];
    PackLevelCheck result;
    for (int attempt = 1; attempt <= kPackCheckAttempts && !result.passed; ++attempt) {
        // Built anew for each attempt, because initCustomGame is handed the previous one by move.
        CustomRun run;
        run.packName = pack.name;
        run.packChecksum = pack.checksum;
        run.index = static_cast<std::int32_t>(index);
        run.levelName = level.name;
        run.script = level.script;
        run.tokens = level.tokens;
        gm.initCustomGame(std::move(run));
        const double begin = world.time().time;
        bool started = false;
        double startedAt = begin;
        // The limit counts game time, not wall time, and includes the wait for the run to start.
        while (world.time().time - begin < kPackCheckSeconds) {
            world.step(frame);
            // The flag is also false before the run begins, so its fall means the end only after
            // it has been seen true.
            if (gm.m_isGameStart && !started) {
                started = true;
                startedAt = world.time().time;
            }
            if (started && !gm.m_isGameStart) break;
        }
        const ReplayEvent* end = gm.m_recorder.current().lastEnd();
        result.attempts = attempt;
        // If the run never started, startedAt is still the attempt's beginning and this is the
        // whole wait.
        result.seconds = world.time().time - startedAt;
        // A run cut off by the time limit still has the flag set and fails here, as does one with
        // no recorded end.
        result.passed = started && !gm.m_isGameStart && end && end->won;
        result.progress = std::max(result.progress, gm.passProgress());
    }
    return result;
}

int runPackCheck(platform::World& world, const std::string& folder, int fps) {
    PackReadResult read = CustomPackReader::read(folder);
    if (!read.pack) {
        std::printf("pack '%s' is malformed:\n", folder.c_str());
        for (const std::string& p : read.problems) std::printf("  %s\n", p.c_str());
        std::fflush(stdout);
        return 2;
    }
    const CustomPack& pack = *read.pack;
    std::printf("pack '%s' by %s: %zu level(s), checksum %s\n", pack.name.c_str(), pack.author.c_str(), pack.levels.size(),
                pack.checksum.c_str());
    platform::GameObject* pilot = world.createObject("Autopilot");
    pilot->addComponent<DontDestroyOnSwitch>();
    pilot->addComponent<Autopilot>();
    const float frame = 1.0f / static_cast<float>(fps);
    for (int i = 0; i < 3; ++i) world.step(frame);  // the start scene settles
    int unpassable = 0;
    for (std::size_t i = 0; i < pack.levels.size(); ++i) {
        const PackLevelCheck r = checkLevelWithAutopilot(world, pack, i, frame);
        if (r.passed) {
            std::printf("level %zu '%s': passable (%.1f s of game time, attempt %d)\n", i + 1, pack.levels[i].name.c_str(),
                        r.seconds, r.attempts);
        } else {
            // The share is cut to a whole percent, not rounded: 0.999 prints as 99%, so a near
            // miss does not read as 100%.
            ++unpassable;
            std::printf("level %zu '%s': NOT passable: the autopilot got %d%% of the way in %d attempts\n", i + 1,
                        pack.levels[i].name.c_str(), static_cast<int>(r.progress * 100.0f), r.attempts);
        }
        std::fflush(stdout);
    }
    std::printf("%s\n", unpassable == 0 ? "every level is passable" : "some levels are not passable");
    return unpassable == 0 ? 0 : 1;
}

}  // namespace gyro::app
