#pragma once
// The installed custom packs (folders under "packs/" in the data folder) and which of their
// levels may be played: only those the autopilot has passed. Checking runs in the background
// at start-up, in a child process of the game ("--check-pack", in a scratch data folder, so
// it shares nothing with this process), one pack after the other; its results are cached in
// "packs-checked.json" by pack checksum, so an unchanged pack is not checked again. Levels the
// player has passed are marked in "custom-passed.json". Both files sit beside the player's
// record and never in it.
//
// Main thread only, except the checker thread, which touches nothing but the guarded results.

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "frame/Singleton.h"
#include "levels/CustomPack.h"

namespace gyro {

class CustomLevels : public Util::Singleton<CustomLevels> {
public:
    static constexpr const char* kCheckedFile = "packs-checked.json";
    static constexpr const char* kPassedFile = "custom-passed.json";

    enum class State { Waiting, Passable, Unpassable };
    struct Level {
        std::size_t pack = 0;
        std::size_t index = 0;
        std::string name;
        State state = State::Waiting;
        double seconds = 0.0;  // game time the autopilot took
        bool passed = false;   // by the player
    };

    ~CustomLevels() override;

    // Reads the packs under `dataDir`/packs and the two files, and starts checking the packs
    // not in the cache with the game binary `exe` (empty: no checking; levels stay waiting).
    void open(const std::string& dataDir, const std::string& exe);
    bool isOpen() const { return m_open; }

    std::vector<Level> levels();
    const std::vector<CustomPack>& packs() const { return m_packs; }
    // Levels checked so far and levels to check (both 0 when nothing is to check).
    std::pair<std::size_t, std::size_t> progress();
    bool checking();

    // Starts a playable level; false (logged) when it is not playable.
    bool play(std::size_t pack, std::size_t index);
    // Marks a custom level passed by the player; true the first time.
    bool markPassed(const std::string& checksum, std::int32_t index);

private:
    void checkAll(std::vector<std::size_t> todo);
    void checkPack(std::size_t pack);
    void saveChecked();
    std::string path(const char* file) const;

    bool m_open = false;
    std::string m_dataDir;
    std::string m_exe;
    std::vector<CustomPack> m_packs;

    std::mutex m_lock;                                                    // guards the three below
    std::map<std::string, std::vector<std::optional<double>>> m_checked;  // checksum -> seconds per level (none: unpassable)
    std::map<std::string, std::map<std::size_t, std::optional<double>>> m_partial;  // of the pack being checked
    std::size_t m_toCheck = 0, m_doneChecking = 0;

    std::map<std::string, std::set<std::int32_t>> m_passed;
    std::thread m_checker;
    std::atomic<bool> m_stop{false};
    std::atomic<int> m_childPid{0};
};

}  // namespace gyro
