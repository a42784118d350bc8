#pragma once
// Sizes of the models; their paths come from the run's path builders.

#include "run/RunPaths.h"

namespace gyro::content {

// The ball's radius in the run; balls built small are scaled up by the run screen.
inline constexpr float kBallRadius = 0.8f;
inline bool ballBuiltSmall(int ball) { return (ball >= 22 && ball <= 26) || (ball >= 32 && ball <= 41); }
inline constexpr float kSmallBuildScale = 1.0f / 50.0f;

}  // namespace gyro::content
