#pragma once
// The kept replays: one file per run under "replays/" in the data folder, named by the time it
// was kept and what it was ("20261225-041523-117-endless.gtreplay"). The best endless run
// replaces the endless run kept before; of more than kMaxKept files the oldest go first.

#include <string>
#include <vector>

#include "run/Replay.h"

namespace gyro {

class ReplayStore {
public:
    static constexpr std::size_t kMaxKept = 50;
    static constexpr const char* kExtension = ".gtreplay";

    explicit ReplayStore(std::string folder) : m_folder(std::move(folder)) {}
    const std::string& folder() const { return m_folder; }

    // Writes `run` as kind `name` ("endless", "challenge-07", "custom-<pack>-<n>"); a
    // non-empty `previous` (a path this store returned for the same run) is replaced.
    // Returns the path written, or `previous` when writing failed.
    std::string keep(const ReplayRun& run, const std::string& name, const std::string& previous);

    struct Entry {
        std::string path;
        std::string name;  // file name without the extension
        std::int32_t runType = 0;
        std::string levelName;
        bool won = false;
        std::int32_t points = 0;
        std::int32_t coins = 0;
        double seconds = 0.0;
    };
    // Readable kept replays, newest first; unreadable ones are logged and left out.
    std::vector<Entry> list() const;

private:
    std::vector<std::string> files() const;
    std::string m_folder;
};

}  // namespace gyro
