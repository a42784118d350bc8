#pragma once
// Sizes shared by the tube, its obstacles and the ball's place in it.

namespace gyro::content {

inline constexpr float kTubeRadius = 4.5f;
inline constexpr float kSegmentLength = 20.0f;
// The ball's centre runs this far from the tube's axis (its radius is kBallRadius).
inline constexpr float kBallOrbit = 3.2f;
// Obstacle walls reach from the wall of the tube in to this radius; the axis stays open.
inline constexpr float kWallInner = 1.6f;
inline constexpr float kWallDepth = 0.6f;

}  // namespace gyro::content
