#pragma once
// A custom challenge pack: a folder holding "pack.json",
//   {"name": "...", "author": "...", "levels": [{"name": "...", "script": "10a-20-21(90)a"}]}
// Reading never trusts the file: its size is capped, every field must be there with its
// type, and every level script must read strictly (LevelScriptCheck) with segment templates
// the game has. Each problem is reported with the level and the piece it is in.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "levels/LevelScriptCheck.h"
#include "levels/MissionData.h"

namespace gyro {

struct PackLevel {
    std::string name;
    std::string script;
    std::vector<MissionData> tokens;
};

struct CustomPack {
    std::string folder;
    std::string name;
    std::string author;
    std::string checksum;  // of pack.json's bytes: a changed pack is checked again
    std::vector<PackLevel> levels;
};

struct PackReadResult {
    std::optional<CustomPack> pack;  // set only when there is no problem
    std::vector<std::string> problems;
};

class CustomPackReader {
public:
    static constexpr const char* kFileName = "pack.json";
    static constexpr std::size_t kMaxFileBytes = 1u << 20;
    static constexpr std::size_t kMaxLevels = 500;
    static constexpr std::size_t kMaxScript = 16384;

    static PackReadResult read(const std::string& folder,
                               const LevelScriptCheck::TemplateExists& exists = LevelScriptCheck::gameHasTemplate);
    static PackReadResult parse(const std::string& text, const std::string& folder,
                                const LevelScriptCheck::TemplateExists& exists = LevelScriptCheck::gameHasTemplate);

    // Every pack folder under `packsFolder` ("packs/" in the data folder), by folder name.
    // Packs that do not read are logged (with every problem) and left out.
    static std::vector<CustomPack> installed(const std::string& packsFolder,
                                             const LevelScriptCheck::TemplateExists& exists = LevelScriptCheck::gameHasTemplate);

    // 64-bit FNV-1a of the bytes, as 16 hex digits.
    static std::string checksum(const std::string& bytes);
};

}  // namespace gyro
