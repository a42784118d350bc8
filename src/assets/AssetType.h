#pragma once
// Kinds and load states of asset bundles.

#include <cstdint>
#include <string>

namespace Engine {

enum class AssetType : std::int32_t {
    Default = 0,
    Scene = 1,
    Prefab = 2,
    TextData = 3,
    Texture = 4,
    Audio = 5,
    MeshObj = 6,
    Material = 7,
    Shader = 8,
    SceneForUpdate = 9,
    Role = 10,
};

enum class AssetStatus : std::int32_t { NotReady = 0, Downloading = 1, CanUse = 2 };

// The folder of a type below a platform folder ("Prefab/"); empty for the other types.
inline std::string getTypePath(AssetType type) {
    switch (type) {
        case AssetType::Scene: return "Scene/";
        case AssetType::Prefab: return "Prefab/";
        case AssetType::TextData: return "TextData/";
        case AssetType::Texture: return "Texture/";
        case AssetType::Audio: return "Audio/";
        default: return "";
    }
}

}  // namespace Engine
