/*
 * Counts play figures in memory and keeps them as a JSON document in the data folder. Each
 * counting method goes through live(), which reads the document on first use and again when the
 * data folder changes, and then sets m_dirty. save() writes only while that flag is set, so new
 * figures exist only in memory until it is called or live() switches folders.
 */
#include "progress/PlayStats.h"

#include <cmath>
#include <limits>

#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "progress/Counters.h"

namespace gyro {
namespace {

// Far beyond any real document; a larger file is damaged or hostile.
constexpr std::size_t kMaxFileBytes = 64u << 10;

// Empty when the text is a statistics document; else what is wrong with it.
std::string parse(const std::string& text, PlayStatsData& out) {
    const platform::json::Json doc = platform::json::Json::parse(text, nullptr, false);
    if (doc.is_discarded()) return "not valid JSON";
    if (!doc.is_object()) return "not a JSON object";
    // Filled locally first, so a document that fails halfway leaves `out` untouched.
    PlayStatsData parsed;
    std::string error;
    if (!platform::json::fromJson(doc, parsed, error)) return error;
    // The field list gives secondsPlayed no range, unlike the integer counts, so negative and
    // non-finite times are refused here.
    if (!std::isfinite(parsed.secondsPlayed) || parsed.secondsPlayed < 0.0) return "secondsPlayed: not a time";
    out = parsed;
    return "";
}

}  // namespace

std::string PlayStats::filePath() { return platform::Paths::dataDir() + "/" + kFileName; }

PlayStatsData& PlayStats::live() {
    if (!m_loaded || m_dir != platform::Paths::dataDir()) {
        // Has to come before load(): m_dir still names the old folder here, and load() replaces
        // both m_dir and the figures.
        if (m_loaded) save();
        load();
    }
    return m_data;
}

const PlayStatsData& PlayStats::data() { return live(); }

void PlayStats::load() {
    m_dir = platform::Paths::dataDir();
    // Set before the read, so a missing or damaged file also counts as loaded and is not read
    // again at the next call.
    m_loaded = true;
    m_dirty = false;
    m_data = PlayStatsData{};
    const std::string path = filePath();
    platform::FileIo::Read read = platform::FileIo::readWhole(path, kMaxFileBytes);
    // No file yet is the ordinary first start: the counts stay at zero and nothing is logged.
    if (read.missing) return;
    std::string reason = read.error;
    if (read.bytes) reason = parse(*read.bytes, m_data);
    if (reason.empty()) return;
    m_data = PlayStatsData{};
    // Kept aside, so that the first write of the new count does not destroy what was there.
    std::string error;
    if (const auto aside = platform::FileIo::keepAside(path, ".damaged", error))
        platform::log::warnf("Statistics file {} is damaged ({}); kept it as {}, counting starts again from zero", path, reason,
                             *aside);
    else
        platform::log::warnf(
            "Statistics file {} is damaged ({}); counting starts again from zero (it could not be kept aside: {})", path, reason,
            error);
}

void PlayStats::addRun() {
    addSaturating(live().runsPlayed, 1);
    // Set after live(), because a load inside it clears the flag and this run would then not be
    // written.
    m_dirty = true;
}

void PlayStats::addCoins(std::int64_t delta) {
    if (delta == 0) return;
    // The sign picks the counter: a delta of -30 adds 30 to coinsSpent and leaves coinsEarned
    // alone.
    PlayStatsData& d = live();
    // -INT64_MIN does not fit; no coin change comes near it.
    if (delta > 0)
        addSaturating(d.coinsEarned, delta);
    else
        addSaturating(d.coinsSpent,
                      delta == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max() : -delta);
    m_dirty = true;
}

void PlayStats::addAdvert() {
    addSaturating(live().advertsWatched, 1);
    m_dirty = true;
}

void PlayStats::addSpin() {
    addSaturating(live().wheelSpins, 1);
    m_dirty = true;
}

void PlayStats::addPlayTime(double seconds) {
    // Written as a negated comparison so that NaN is rejected along with zero and negative times.
    if (!(seconds > 0.0) || !std::isfinite(seconds)) return;
    live().secondsPlayed += seconds;
    m_dirty = true;
}

bool PlayStats::save() {
    if (!m_loaded || !m_dirty) return true;
    // Built from m_dir, not filePath(): when live() saves on a folder change, filePath() already
    // points into the new folder.
    const std::string path = m_dir + "/" + kFileName;
    const std::string error = platform::FileIo::writeAtomic(path, platform::json::write(m_data));
    if (!error.empty()) {
        platform::log::errorf("Statistics not saved to {}: {}", path, error);
        // m_dirty stays set, so the next save() tries again.
        return false;
    }
    m_dirty = false;
    return true;
}

}  // namespace gyro
