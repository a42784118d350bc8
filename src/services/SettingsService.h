#pragma once
// The one live GameSettings of this machine, kept in "settings.json" beside the preference file.
//
// Reading is forgiving: a missing document gives the defaults; a damaged one, or a field of the
// wrong type, out of range or unknown, falls back to the default of that field alone, with one
// log line naming what was wrong. A document that is not JSON at all is kept aside as
// "settings.json.unreadable" before anything can replace it. The player record is never read
// or written here.
//
// change() is the only way to alter the settings: the new values are checked, written with the
// atomic writer and published on the event bus under kChangedEvent (the new GameSettings as
// the event's data). Each part of the game that depends on a setting listens there; this class
// knows none of them. Main thread only.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/Singleton.h"
#include "services/GameSettings.h"

namespace gyro {

class SettingsService : public Util::Singleton<SettingsService> {
public:
    static constexpr const char* kFileName = "settings.json";
    static constexpr const char* kUnreadableSuffix = ".unreadable";
    static constexpr const char* kChangedEvent = "SettingsChanged";
    // A larger document is not read (it is kept aside like a damaged one).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // The settings of the data folder in use: when the folder changes (--data-dir, a test's own
    // folder), the next use loads that folder's document.
    const GameSettings& current();
    // Whether a document was on disk when the settings were loaded (even a damaged one). Without
    // one, the guidance's progress is taken from the preference it was kept in before, and the
    // document is written at once when there was progress to keep.
    bool hadDocument() const { return m_hadDocument; }
    std::string filePath() const;

    // Lets `edit` change a copy; out-of-range numbers are clamped and values that are not
    // offered (a frame cap, a language) keep their previous value, each with a log line. The
    // result becomes current and is published even when the disk refuses it, so the game
    // follows the player's choice; false then (and an error line), and the document on disk
    // stays the previous one. Nothing is written or published when nothing changed.
    bool change(const std::function<void(GameSettings&)>& edit);

    // Reads a document field by field over the defaults; `problems` gets one entry per field
    // that fell back.
    static GameSettings parse(std::string_view text, std::vector<std::string>& problems);
    // The document as written: compact, the fields in their declared order.
    static std::string serialise(const GameSettings& settings);

    // Loads the document of `dir` in place of the current settings (the data folder at first use).
    void load(const std::string& dir);

protected:
    void Init() override;

private:
    void followDataDir();
    // The current settings to the document; false (logged) when the disk refused.
    bool write();

    enum class Check { Load, Change };
    // Puts each value that is out of range or not offered back into shape: from `fallback`,
    // or (numbers, on a change) clamped into range.
    static void check(GameSettings& s, const GameSettings& fallback, Check mode, std::vector<std::string>& problems);

    std::string m_dir;
    GameSettings m_settings;
    bool m_hadDocument = false;
};

}  // namespace gyro
