/*
 * Maps the known record list names to their files and reads those texts from the built-in
 * resources.
 */
#include "assets/ConfigDataManager.h"

#include "frame/ResourcesLoad.h"

namespace gyro {

void ConfigDataManager::Init() {
    for (const char* key : {"Craft", "Materials", "AdventurersTalks", "QuestArea"}) JsonFileName[key] = key;
}

std::optional<std::string> ConfigDataManager::getJsonFile(const std::string& key) const {
    auto it = JsonFileName.find(key);
    if (it == JsonFileName.end()) return std::nullopt;
    return it->second;
}

// A missing text comes back as an empty string, so LoadJson answers both cases with nothing.
std::string ConfigDataManager::readText(const std::string& fileName) {
    auto text = ResourcesLoad::Load<platform::TextAsset>("FileData/" + fileName);
    return text ? text->text() : std::string();
}

}  // namespace gyro
