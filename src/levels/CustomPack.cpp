/*
 * Turns pack.json into a CustomPack or a list of reasons why not. installed() walks the subfolders
 * and calls read() for each, which loads the file under the size cap and hands its text to
 * parse(). There, problems in fields and levels are gathered instead of stopping at the first;
 * only text that is not a JSON object ends the parse early. A single problem withholds the whole
 * pack.
 */
#include "levels/CustomPack.h"

#include <algorithm>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/core/FileIo.h"
#include "platform/log/Log.h"

namespace gyro {
namespace fs = std::filesystem;

std::string CustomPackReader::checksum(const std::string& bytes) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : bytes) {
        // Xor before multiply is what makes this the 1a variant; the order decides the result, and
        // the product wraps modulo 2^64.
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return fmt::format("{:016x}", h);
}

PackReadResult CustomPackReader::parse(const std::string& text, const std::string& folder,
                                       const LevelScriptCheck::TemplateExists& exists) {
    PackReadResult out;
    auto& problems = out.problems;
    // The last argument turns exceptions off, so bad text comes back as a discarded value.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (doc.is_discarded()) {
        problems.push_back(fmt::format("{} is not valid JSON", kFileName));
        return out;
    }
    if (!doc.is_object()) {
        problems.push_back(fmt::format("{} must hold one object with \"name\", \"author\" and \"levels\"", kFileName));
        return out;
    }
    CustomPack pack;
    pack.folder = folder;
    // Taken over the raw text, so even a change of white space gives another checksum.
    pack.checksum = checksum(text);
    auto textField = [&](const nlohmann::json& obj, const char* key, const std::string& where, bool required) -> std::string {
        auto it = obj.find(key);
        if (it == obj.end() || !it->is_string()) {
            // An absent optional field passes silently; one of the wrong type is a problem either
            // way.
            if (required || it != obj.end()) problems.push_back(fmt::format("{}: \"{}\" must be a text", where, key));
            return {};
        }
        return it->get<std::string>();
    };
    pack.name = textField(doc, "name", "the pack", true);
    pack.author = textField(doc, "author", "the pack", true);
    // textField() returns an empty text for a missing field too, so the type is tested again to
    // report only a name really given as empty.
    if (doc.contains("name") && doc["name"].is_string() && pack.name.empty()) problems.push_back("the pack: \"name\" is empty");
    auto levels = doc.find("levels");
    if (levels == doc.end() || !levels->is_array() || levels->empty()) {
        problems.push_back("the pack: \"levels\" must be a list of at least one level");
    } else if (levels->size() > kMaxLevels) {
        problems.push_back(fmt::format("the pack: {} levels is more than the {} a pack may hold", levels->size(), kMaxLevels));
    } else {
        for (std::size_t i = 0; i < levels->size(); ++i) {
            const nlohmann::json& entry = (*levels)[i];
            const std::string where = fmt::format("level {}", i + 1);
            if (!entry.is_object()) {
                problems.push_back(where + ": must be an object with \"name\" and \"script\"");
                continue;
            }
            PackLevel level;
            level.name = textField(entry, "name", where, true);
            level.script = textField(entry, "script", where, true);
            const std::string named = level.name.empty() ? where : fmt::format("{} '{}'", where, level.name);
            if (entry.contains("name") && entry["name"].is_string() && level.name.empty())
                problems.push_back(where + ": \"name\" is empty");
            if (level.script.size() > kMaxScript) {
                problems.push_back(
                    fmt::format("{}: the script of {} characters is longer than {}", named, level.script.size(), kMaxScript));
                // Skips the check, so an oversized script is never split into pieces.
                continue;
            }
            // textField() has already reported this; checking the empty text it returned would add
            // a misleading second problem.
            if (!entry.contains("script") || !entry["script"].is_string()) continue;
            CheckedScript checked = LevelScriptCheck::check(level.script, exists);
            // Pieces count from 0 in the check and from 1 in the message: piece 0 is shown as
            // piece 1.
            for (const ScriptProblem& p : checked.problems)
                problems.push_back(fmt::format("{}: piece {} \"{}\": {}", named, p.piece + 1, p.text, p.reason));
            level.tokens = std::move(checked.tokens);
            pack.levels.push_back(std::move(level));
        }
    }
    if (problems.empty()) out.pack = std::move(pack);
    return out;
}

PackReadResult CustomPackReader::read(const std::string& folder, const LevelScriptCheck::TemplateExists& exists) {
    const std::string file = (fs::path(folder) / kFileName).string();
    platform::FileIo::Read read = platform::FileIo::readWhole(file, kMaxFileBytes);
    if (!read.bytes) return {std::nullopt, {fmt::format("{} cannot be read: {}", file, read.error)}};
    return parse(*read.bytes, folder, exists);
}

std::vector<CustomPack> CustomPackReader::installed(const std::string& packsFolder,
                                                    const LevelScriptCheck::TemplateExists& exists) {
    std::vector<fs::path> folders;
    std::error_code ec;
    // With an error code, a folder that cannot be opened gives an empty range instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator(packsFolder, ec))
        if (entry.is_directory(ec)) folders.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the list the same between runs.
    std::sort(folders.begin(), folders.end());
    std::vector<CustomPack> packs;
    for (const fs::path& f : folders) {
        PackReadResult r = read(f.string(), exists);
        if (!r.pack) {
            for (const std::string& p : r.problems) platform::log::warnf("Pack '{}' refused: {}", f.filename().string(), p);
            continue;
        }
        packs.push_back(std::move(*r.pack));
    }
    return packs;
}

}  // namespace gyro
