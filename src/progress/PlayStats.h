#pragma once
// The player's figures that the player record does not hold (runs played, coins earned and
// spent, adverts watched, wheel spins, time played), counted in their own document
// "statistics.json" in the data folder, so the record's "SaveData" stays exactly as it is.
// The document is read at first use and written with the record's saves; a damaged one is
// logged, kept aside (never over one kept before), and counting starts again from zero. Main thread only.

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "frame/Singleton.h"
#include "platform/json/JsonFields.h"

namespace gyro {

struct PlayStatsData {
    std::int64_t runsPlayed = 0;
    std::int64_t coinsEarned = 0;
    std::int64_t coinsSpent = 0;
    std::int64_t advertsWatched = 0;
    std::int64_t wheelSpins = 0;
    // Game time of runs in progress, in seconds (a pause stops the clock).
    double secondsPlayed = 0.0;

    bool operator==(const PlayStatsData&) const = default;
    static constexpr auto jsonFields() {
        using platform::json::field;
        constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
        return std::make_tuple(
            field("runsPlayed", &PlayStatsData::runsPlayed, 0, kMax), field("coinsEarned", &PlayStatsData::coinsEarned, 0, kMax),
            field("coinsSpent", &PlayStatsData::coinsSpent, 0, kMax),
            field("advertsWatched", &PlayStatsData::advertsWatched, 0, kMax),
            field("wheelSpins", &PlayStatsData::wheelSpins, 0, kMax), field("secondsPlayed", &PlayStatsData::secondsPlayed));
    }
};

class PlayStats : public Util::Singleton<PlayStats> {
public:
    static constexpr const char* kFileName = "statistics.json";

    // The figures of the data folder in use: a new data folder (another --data-dir, a test's
    // fresh folder) is read afresh, after what was counted for the old one is written.
    const PlayStatsData& data();

    void addRun();
    // A change of the player's coins: a gain counts as earned, a loss as spent.
    void addCoins(std::int64_t delta);
    void addAdvert();
    void addSpin();
    void addPlayTime(double seconds);

    // Writes the document when something was counted since the last write; false (and a
    // logged error) when the write failed.
    bool save();
    // The document's path in the data folder in use.
    static std::string filePath();

private:
    PlayStatsData& live();
    void load();

    PlayStatsData m_data;
    std::string m_dir;
    bool m_loaded = false;
    bool m_dirty = false;
};

}  // namespace gyro
