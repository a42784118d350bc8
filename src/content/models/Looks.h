#pragma once
// How each ball and each tube skin looks. The 3D models, the shop icons and the previews all
// read these, so a ball's icon shows that ball and a skin's icon that skin.

#include <memory>

#include "content/models/Paint.h"

namespace gyro::content {

inline constexpr int kBallCount = 51;
inline constexpr int kSkinCount = 20;

enum class BallPattern { Solid, Band, Stripes, Checker, Dots, Halves, Swirl, Stars };
enum class BallShape { Round, Ringed, Faceted };

struct BallLook {
    Rgb base;
    Rgb accent;
    BallPattern pattern;
    BallShape shape;
};

// Balls 1..51 (out-of-range numbers give ball 1's look).
BallLook ballLook(int ball);
// The ball's surface texture (u around, v from pole to pole).
std::shared_ptr<platform::Texture> ballTexture(int ball);

struct SkinLook {
    Rgb base;
    Rgb line;
    int pattern;  // 0 rings, 1 stripes, 2 grid, 3 diagonal, 4 hexes, 5 dots
    bool dark;
};

// Skins 1..20 (out-of-range numbers give skin 1's look). Skins 2, 17, 18, 19 and 20 are dark.
SkinLook skinLook(int skin);
// The tube's inner surface texture (u around the tube, v along it).
std::shared_ptr<platform::Texture> skinTexture(int skin);

}  // namespace gyro::content
