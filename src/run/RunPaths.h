#pragma once
// Resource paths of the run, built from numbers as the game asks for them.

#include <string>

namespace gyro::paths {

// "Mesh_Object/Ball_Prefab/Ball_07", "…/Ball_12".
inline std::string ballModel(int ball) {
    return std::string("Mesh_Object/Ball_Prefab/Ball_") + (ball <= 9 ? "0" : "") + std::to_string(ball);
}
inline std::string burstEffect(int ball) {
    return std::string("Mesh_Object/Effect/Effect_Prefab/Impact_Ball/Impact_Ball_") + (ball <= 9 ? "0" : "") +
           std::to_string(ball);
}
inline std::string skinTexture(int skin) { return "Mesh_Object/Tunnel_Tex/Tube" + std::to_string(skin); }
// "Prefab/Game/Tunnel_44"; the end token's -1 gives the finish segment.
inline std::string segment(int tunId) { return "Prefab/Game/Tunnel_" + std::to_string(tunId); }
inline constexpr const char* kPlainSegment = "Prefab/Game/Tunnel_0";
inline constexpr const char* kCoinGem = "Mesh_Object/Ball_Prefab/Ball_Gem_01";

}  // namespace gyro::paths
