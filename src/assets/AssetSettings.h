#pragma once
// The values shared with the tools that encode bundles and links: the scramble key byte of
// encoded bundle files, the substitution map of the block cipher (its inverse is derived),
// and the key text, start, step and digit alphabet of the user-id scrambler.
//
// Read once from the file the framework setting "assetSettings" names (GYRO_ASSET_SETTINGS, or
// the member of <data dir>/framework.json); tools take --settings FILE. No file is looked for
// anywhere else: keys found by default would be built-in keys. Without a valid file the codecs
// refuse to work (and say so) rather than guess a key. tools/bundle/asset_settings.example.json
// shows the form.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine {

struct AssetSettings {
    std::uint8_t scrambleKey = 0;
    std::array<std::uint8_t, 256> encryptMap{};
    std::array<std::uint8_t, 256> decryptMap{};
    std::string webPidSign;
    std::uint8_t webPidStart = 0;
    std::uint8_t webPidStep = 0;
    std::string webPidAlphabet;  // 16 distinct characters
    std::string source;          // the file they came from

    // Null (logged) when the file is missing or malformed.
    static std::optional<AssetSettings> fromFile(const std::string& path);
    static std::optional<AssetSettings> fromJson(const std::string& text, const std::string& source);

    // The process's settings, looked up on first use; null when none could be read.
    static const AssetSettings* current();
    // Replaces them (tools pass --settings, tests their own file); false when unreadable.
    static bool use(const std::string& path);
    static bool useJson(const std::string& text, const std::string& source);
    static void forget();
};

}  // namespace Engine
