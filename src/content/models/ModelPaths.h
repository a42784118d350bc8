#pragma once
// Resource paths built from a number, as the game asks for them.

#include <string>

namespace gyro::content {

// "Mesh_Object/Ball_Prefab/Ball_07", "…/Ball_12".
inline std::string ballModelPath(int ball) {
    return std::string("Mesh_Object/Ball_Prefab/Ball_") + (ball <= 9 ? "0" : "") + std::to_string(ball);
}
inline std::string burstEffectPath(int ball) {
    return std::string("Mesh_Object/Effect/Effect_Prefab/Impact_Ball/Impact_Ball_") + (ball <= 9 ? "0" : "") +
           std::to_string(ball);
}
inline std::string skinTexturePath(int skin) { return "Mesh_Object/Tunnel_Tex/Tube" + std::to_string(skin); }

// The ball's radius in the run; balls built small are scaled up by the run screen.
inline constexpr float kBallRadius = 0.8f;
inline bool ballBuiltSmall(int ball) { return (ball >= 22 && ball <= 26) || (ball >= 32 && ball <= 41); }
inline constexpr float kSmallBuildScale = 1.0f / 50.0f;

}  // namespace gyro::content
