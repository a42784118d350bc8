/*
 * A ball or skin number is turned into colours and a pattern by arithmetic alone, so the same
 * number gives the same look each time. The texture functions fetch that look and pass paint a
 * function that runs once per pixel. It works out a weight t from the pattern and blends the two
 * colours by it. Changing a formula here therefore changes many numbers at once.
 */
#include "content/models/Looks.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace gyro::content {
namespace {

// Floor rather than truncation keeps negative input in range: -0.25 gives 0.75.
float fract(float x) { return x - std::floor(x); }

}  // namespace

// Ball 22 has i = 21: hue 0.049, pattern 21 % 8 = 5 (Halves), shape Ringed.
BallLook ballLook(int ball) {
    if (ball < 1 || ball > kBallCount) ball = 1;
    const int i = ball - 1;
    // Hues walk the golden angle, so neighbouring numbers never look alike.
    const float hue = fract(0.07f + static_cast<float>(i) * 0.618034f);
    BallLook look;
    look.base = hsv(hue, 0.55f + 0.4f * static_cast<float>((i * 7) % 5) / 4.0f, 0.95f - 0.1f * static_cast<float>(i % 3));
    // Every fourth ball has a white accent. For the others, odd i gives a dark accent (value 0.4)
    // and even i a bright one (0.9).
    look.accent = i % 4 == 0 ? Rgb(1.0f) : hsv(fract(hue + 0.45f), 0.8f, 0.9f - 0.5f * static_cast<float>(i % 2));
    // The cast needs the modulus to equal the number of BallPattern entries, and their order
    // decides which ball gets which pattern.
    look.pattern = static_cast<BallPattern>(i % 8);
    // These ranges must stay in step with ballBuiltSmall, which picks the build scale.
    look.shape = (ball >= 22 && ball <= 26)   ? BallShape::Ringed
                 : (ball >= 32 && ball <= 41) ? BallShape::Faceted
                                              : BallShape::Round;
    // Ball 1 overrides the computed colours and pattern, so numbers out of range get this look
    // too.
    if (ball == 1) {
        look.base = rgb8(245, 245, 250);
        look.accent = rgb8(40, 120, 255);
        look.pattern = BallPattern::Band;
    }
    return look;
}

std::shared_ptr<platform::Texture> ballTexture(int ball) {
    const BallLook look = ballLook(ball);
    return paint(64, 32, [look](float u, float v) {
        float t = 0.0f;  // 0 base, 1 accent
        switch (look.pattern) {
            // Not quite plain: a thin line at the equator is blended 60% toward the accent.
            case BallPattern::Solid: t = std::abs(v - 0.5f) < 0.04f ? 0.6f : 0.0f; break;
            case BallPattern::Band: t = std::abs(v - 0.5f) < 0.12f ? 1.0f : 0.0f; break;
            case BallPattern::Stripes: t = fract(v * 5.0f) < 0.5f ? 1.0f : 0.0f; break;
            case BallPattern::Checker: t = (static_cast<int>(u * 8) + static_cast<int>(v * 4)) % 2 ? 1.0f : 0.0f; break;
            case BallPattern::Dots: {
                // Position within a cell, measured from its centre; 0.09 is a radius of 0.3 cells
                // squared.
                const float du = fract(u * 8.0f) - 0.5f, dv = fract(v * 4.0f) - 0.5f;
                t = du * du + dv * dv < 0.09f ? 1.0f : 0.0f;
                break;
            }
            case BallPattern::Halves: t = u < 0.5f ? 1.0f : 0.0f; break;
            case BallPattern::Swirl: t = fract(u * 3.0f + v * 2.0f) < 0.5f ? 1.0f : 0.0f; break;
            case BallPattern::Stars: {
                const float du = std::abs(fract(u * 6.0f) - 0.5f), dv = std::abs(fract(v * 3.0f) - 0.5f);
                // A small diamond joined with two thin crossing arms, each reaching 0.35 from the
                // centre.
                t = du + dv < 0.22f || (du < 0.05f && dv < 0.35f) || (dv < 0.05f && du < 0.35f) ? 1.0f : 0.0f;
                break;
            }
        }
        const Rgb c = glm::mix(look.base, look.accent, t);
        return glm::vec4(c, 1.0f);
    });
}

SkinLook skinLook(int skin) {
    if (skin < 1 || skin > kSkinCount) skin = 1;
    const int i = skin - 1;
    SkinLook look;
    look.dark = skin == 2 || skin >= 17;
    const float hue = fract(0.58f + static_cast<float>(i) * 0.381966f);
    if (look.dark) {
        look.base = hsv(hue, 0.6f, 0.12f);
        look.line = hsv(fract(hue + 0.1f), 0.9f, 1.0f);  // neon on black
    } else {
        look.base = hsv(hue, 0.25f, 0.98f);
        look.line = hsv(hue, 0.6f, 0.75f);
    }
    look.pattern = i % 6;
    return look;
}

std::shared_ptr<platform::Texture> skinTexture(int skin) {
    const SkinLook look = skinLook(skin);
    // The patterns repeat a whole number of times in u and v, so the texture tiles without a seam.
    return paint(128, 128, [look](float u, float v) {
        float t = 0.0f;
        switch (look.pattern) {
            case 0: t = fract(v * 2.0f) < 0.12f ? 1.0f : 0.0f; break;   // rings
            case 1: t = fract(u * 12.0f) < 0.15f ? 1.0f : 0.0f; break;  // stripes along
            case 2: t = fract(u * 12.0f) < 0.08f || fract(v * 4.0f) < 0.08f ? 1.0f : 0.0f; break;
            case 3: t = fract(u * 8.0f + v * 2.0f) < 0.2f ? 1.0f : 0.0f; break;  // spiral
            case 4: {
                const float x = u * 12.0f, y = v * 6.0f;
                // Odd rows shift by half a cell. Six rows, an even number, keep the stagger intact
                // where the tile repeats.
                const float hx = fract(x + (static_cast<int>(y) % 2) * 0.5f) - 0.5f, hy = fract(y) - 0.5f;
                t = std::max(std::abs(hx) * 1.15f + std::abs(hy) * 0.6f, std::abs(hy)) > 0.42f ? 1.0f : 0.0f;
                break;
            }
            default: {
                const float du = fract(u * 16.0f) - 0.5f, dv = fract(v * 4.0f) - 0.5f;
                t = du * du + dv * dv < 0.05f ? 1.0f : 0.0f;
                break;
            }
        }
        // A soft shade across each tile keeps the tube readable as a surface.
        const float shade = 0.92f + 0.08f * std::cos(v * glm::two_pi<float>());
        // The shade runs from 1.0 at both ends of v to 0.84 in the middle, and leaves alpha at 1.
        return glm::vec4(glm::mix(look.base, look.line, t) * shade, 1.0f);
    });
}

}  // namespace gyro::content
