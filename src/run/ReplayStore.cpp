/*
 * Keeps finished runs as single-run replay files in one folder and lists them again. The file name
 * carries all the order there is: a fixed-width time stamp makes sorting by text the same as
 * sorting by age, and the part after it tells the kind. keep writes the new file first and only
 * then prunes the folder; list goes through the same sorted names backwards and decodes each file.
 */
#include "run/ReplayStore.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <numeric>

#include <fmt/format.h>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "run/ReplayCodec.h"
#include "run/RunRecorder.h"

namespace gyro {
namespace fs = std::filesystem;

namespace {

// Milliseconds of the wall clock, strictly rising within the process so that names sort in
// the order the files were kept.
std::string stamp() {
    static std::int64_t last = 0;
    std::int64_t ms = static_cast<std::int64_t>(platform::Clock::now() * 1000.0);
    // Covers a clock that stood still or stepped back: two calls in millisecond 117 yield 117 and
    // 118.
    if (ms <= last) ms = last + 1;
    last = ms;
    const auto secs = static_cast<std::time_t>(ms / 1000);
    std::tm tm{};
    gmtime_r(&secs, &tm);
    return fmt::format("{:04}{:02}{:02}-{:02}{:02}{:02}-{:03}", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour,
                       tm.tm_min, tm.tm_sec, static_cast<int>(ms % 1000));
}

// "20261225-041523-117-endless" -> "endless"
std::string kindOf(const std::string& stem) { return stem.size() > 20 ? stem.substr(20) : std::string(); }

}  // namespace

std::vector<std::string> ReplayStore::files() const {
    std::vector<std::string> out;
    std::error_code ec;
    // With an error code, a folder that does not exist gives an empty list instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(m_folder, ec))
        if (entry.is_regular_file(ec) && entry.path().extension() == kExtension) out.push_back(entry.path().string());
    std::sort(out.begin(), out.end());  // oldest first: names start with the time
    return out;
}

std::string ReplayStore::keep(const ReplayRun& run, const std::string& name, const std::string& previous) {
    std::error_code ec;
    fs::create_directories(m_folder, ec);
    if (ec) {
        platform::log::errorf("Replay not kept: the folder '{}' cannot be made ({})", m_folder, ec.message());
        return previous;
    }
    // A run kept before goes back to its old path, so it also keeps its first time stamp.
    std::string path = previous.empty() ? (fs::path(m_folder) / (stamp() + "-" + name + kExtension)).string() : previous;
    ReplayFile file;
    file.gameVersion = RunRecorder::s_gameVersion;
    file.runs.push_back(run);
    // Leaving here on failure comes before any removal, so a failed write costs no older replay.
    if (!ReplayCodec::writeFile(path, file)) return previous;
    // One endless run is kept: the best.
    if (name == "endless")
        for (const std::string& other : files())
            if (other != path && kindOf(fs::path(other).stem().string()) == "endless") fs::remove(other, ec);
    std::vector<std::string> all = files();
    // Walks from the oldest: with 52 files, indexes 0 and 1 are up for removal. The file just
    // written is passed over even if its old stamp puts it there.
    for (std::size_t i = 0; all.size() - i > kMaxKept; ++i) {
        if (all[i] == path) continue;
        fs::remove(all[i], ec);
    }
    return path;
}

std::vector<ReplayStore::Entry> ReplayStore::list() const {
    std::vector<Entry> out;
    std::vector<std::string> all = files();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        ReplayReadResult r = ReplayCodec::readFile(*it);
        if (!r.file || r.file->runs.empty()) {
            platform::log::warnf("{}; not listed", r.file ? "replay '" + *it + "' holds no run" : r.error);
            continue;
        }
        const ReplayRun& run = r.file->runs.front();
        Entry e;
        e.path = *it;
        e.name = fs::path(*it).stem().string();
        e.runType = run.runType;
        e.levelName = run.levelName;
        // A run without an end keeps the defaults of Entry: not won, no points, no coins.
        if (const ReplayEvent* end = run.lastEnd()) {
            e.won = end->won;
            e.points = end->points;
            e.coins = end->coins;
        }
        // The 0.0 makes the sum run in double; a float start would lose precision over many
        // frames.
        e.seconds = std::accumulate(run.frameDt.begin(), run.frameDt.end(), 0.0);
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace gyro
