/*
 * Holds the player's settings in memory and keeps them in a JSON file in the data folder. Loading
 * starts from the defaults, takes over each field that can be read and checks the values. A change
 * edits a copy, checks it, makes it current, writes the file and then tells the listeners. Both
 * current() and change() first reload if the data folder has moved, and that reload raises no
 * event.
 */
#include "services/SettingsService.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <system_error>

#include "frame/EventsMgr.h"
#include "platform/core/FileIo.h"
#include "platform/core/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/Prefs.h"

namespace gyro {
namespace {

using platform::json::Json;

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) out += (out.empty() ? "" : "; ") + p;
    return out;
}

template <class T, std::size_t N>
bool offered(const T (&choices)[N], const T& value) {
    return std::find(std::begin(choices), std::end(choices), value) != std::end(choices);
}

// Compares text. offered() does not fit, as its T would be const char* from the list but
// std::string from the value.
bool offeredLanguage(const std::string& language) {
    return std::any_of(std::begin(GameSettings::kLanguages), std::end(GameSettings::kLanguages),
                       [&](const char* l) { return language == l; });
}

}  // namespace

void SettingsService::Init() { load(platform::Paths::dataDir()); }

void SettingsService::followDataDir() {
    if (platform::Paths::dataDir() != m_dir) load(platform::Paths::dataDir());
}

// The reference is to the live settings: a later change or reload alters what it shows, so copy it
// to compare old with new.
const GameSettings& SettingsService::current() {
    followDataDir();
    return m_settings;
}

std::string SettingsService::filePath() const { return (std::filesystem::path(m_dir) / kFileName).string(); }

void SettingsService::load(const std::string& dir) {
    m_dir = dir;
    // Reset first, so nothing from the previous folder survives when the new one has no file or a
    // broken one.
    m_settings = GameSettings{};
    const std::string path = filePath();
    const platform::FileIo::Read read = platform::FileIo::readWhole(path, kMaxFileBytes);
    m_hadDocument = !read.missing;
    if (read.missing) {
        // The guidance's progress used to be a preference of its own; a player who finished
        // the guide before the settings document existed is not shown it again.
        m_settings.guideStep =
            std::clamp(platform::Prefs::GetInt(GameSettings::kLegacyGuideStepKey, 0), 0, GameSettings::kMaxGuideStep);
        if (m_settings.guideStep > 0) {
            // Written now, so that the old preference is read this once.
            platform::log::infof("Settings: the guidance's progress (step {}) taken from the preference \"{}\"",
                                 m_settings.guideStep, GameSettings::kLegacyGuideStepKey);
            write();
        }
        return;
    }

    std::vector<std::string> problems;
    if (read.bytes)
        m_settings = parse(*read.bytes, problems);
    else
        problems.push_back(read.error);
    if (problems.empty()) return;

    // A document of which nothing could be read is kept for the player to look at: the next
    // change would replace it.
    const bool whole = !read.bytes || !Json::accept(*read.bytes) || !Json::parse(*read.bytes).is_object();
    std::string kept;
    // True when the file gave no bytes, is not JSON, or is JSON of another shape such as a list. A
    // file with just one bad field stays where it is, and the next change writes the corrected
    // value over it.
    if (whole) {
        std::string error;
        const auto aside = platform::FileIo::keepAside(path, kUnreadableSuffix, error);
        kept = aside ? "; the file is kept as " + *aside : "; it could not be kept aside (" + error + ")";
    }
    platform::log::warnf("Settings {}: {}; {}{}", path, joined(problems),
                         whole ? "every setting is at its default" : "the rest is read as written", kept);
}

GameSettings SettingsService::parse(std::string_view text, std::vector<std::string>& problems) {
    GameSettings out;
    // With exceptions turned off, bad text gives a discarded value instead of a throw.
    const Json doc = Json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.emplace_back("not valid JSON");
        return out;
    }
    if (!doc.is_object()) {
        problems.push_back(std::string("expected an object, found ") + doc.type_name());
        return out;
    }
    std::set<std::string> known;
    // Unpacks the field list and handles its entries in order, so a field added to jsonFields() is
    // read here without further code.
    std::apply(
        [&](const auto&... f) {
            auto one = [&](const auto& fd) {
                known.insert(fd.name);
                const auto it = doc.find(fd.name);
                // A missing field keeps its default without a warning, so a file from before the
                // field existed still loads cleanly.
                if (it == doc.end()) return;
                // Converted in a copy, so a failed conversion cannot leave a half-filled value in
                // the result.
                auto value = out.*(fd.member);
                std::string error;
                if (platform::json::valueFromJson(*it, value, error, fd.name, platform::json::Bounds{fd.min, fd.max}))
                    out.*(fd.member) = std::move(value);
                else
                    problems.push_back(error);
            };
            (one(f), ...);
        },
        GameSettings::jsonFields());
    // An unknown key has no place in GameSettings, so the next write drops it from the file.
    for (const auto& [key, value] : doc.items())
        if (!known.count(key)) problems.push_back("unknown setting \"" + key + "\" ignored");
    check(out, GameSettings{}, Check::Load, problems);
    return out;
}

std::string SettingsService::serialise(const GameSettings& settings) { return platform::json::write(settings); }

// Brings each value into its allowed set and notes every correction. On a change a number out of
// range moves to the nearest limit, so a steering of 3.0 becomes 2.0; on loading it goes back to
// the default, 0.35. NaN and infinity take the fallback in both modes.
void SettingsService::check(GameSettings& s, const GameSettings& fallback, Check mode, std::vector<std::string>& problems) {
    auto range = [&](auto& value, auto lo, auto hi, auto keep, const char* name) {
        const bool finite = std::isfinite(static_cast<double>(value));
        if (finite && value >= lo && value <= hi) return;
        // std::clamp takes a single type, so the limits passed in must have exactly the type of
        // the value.
        const auto fixed = (mode == Check::Change && finite) ? std::clamp(value, lo, hi) : keep;
        // Reported before the assignment, while value still holds what was rejected.
        problems.push_back(fmt::format("{}: {} is outside {} to {}, {} used", name, value, lo, hi, fixed));
        value = fixed;
    };
    range(s.musicVolume, 0, GameSettings::kMaxVolume, fallback.musicVolume, "musicVolume");
    range(s.effectsVolume, 0, GameSettings::kMaxVolume, fallback.effectsVolume, "effectsVolume");
    range(s.steerDegreesPerPixel, GameSettings::kMinSteer, GameSettings::kMaxSteer, fallback.steerDegreesPerPixel,
          "steerDegreesPerPixel");
    range(s.keyTurnDegreesPerSecond, GameSettings::kMinKeyTurn, GameSettings::kMaxKeyTurn, fallback.keyTurnDegreesPerSecond,
          "keyTurnDegreesPerSecond");
    range(s.renderScale, GameSettings::kMinRenderScale, GameSettings::kMaxRenderScale, fallback.renderScale, "renderScale");
    range(s.guideStep, 0, GameSettings::kMaxGuideStep, fallback.guideStep, "guideStep");
    // Caps are a list, not a range: 90 is not moved to a neighbour but replaced by the fallback.
    if (!offered(GameSettings::kFrameCaps, s.frameCap)) {
        problems.push_back(fmt::format("frameCap: {} is not one of 60, 120, 144 or 0, {} used", s.frameCap, fallback.frameCap));
        s.frameCap = fallback.frameCap;
    }
    // Empty is let through, as it means that no language has been chosen yet.
    if (!s.language.empty() && !offeredLanguage(s.language)) {
        problems.push_back(fmt::format("language: \"{}\" is not offered, \"{}\" used", s.language, fallback.language));
        s.language = fallback.language;
    }
}

bool SettingsService::change(const std::function<void(GameSettings&)>& edit) {
    followDataDir();
    GameSettings next = m_settings;
    edit(next);
    std::vector<std::string> problems;
    // The fallback is the current settings, so a refused value leaves that setting as it was.
    check(next, m_settings, Check::Change, problems);
    if (!problems.empty()) platform::log::warnf("Settings: {}", joined(problems));
    // Compared after the check: raising a volume from 100 to 130 is cut back to 100, which means
    // no write and no event. The check also removes NaN, which would never compare equal.
    if (next == m_settings) return true;
    m_settings = std::move(next);
    const bool written = write();
    // Raised even when the write failed: the change holds for this session, and the false returned
    // says only that it was not saved.
    Engine::EventsMgr::Instance().TriggerEvent(kChangedEvent, m_settings);
    return written;
}

bool SettingsService::write() {
    std::error_code ec;
    // The error code is not looked at; a folder that could not be made shows up as the failure of
    // the write below.
    std::filesystem::create_directories(m_dir, ec);
    const std::string failure = platform::FileIo::writeAtomic(filePath(), serialise(m_settings));
    if (failure.empty()) return true;
    platform::log::errorf("Settings could not be written to {} ({}); the file keeps the earlier settings", filePath(), failure);
    return false;
}

}  // namespace gyro
