// Pictures of the loading screen: a deep-blue backdrop, the tube emblem (a tunnel seen from
// its mouth, rings shrinking toward the vanishing point, with the ball inside), the bar.

#include <algorithm>
#include <cmath>

#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "content/ui/SpritePaint.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

// Backdrop: night blue at the top to violet at the bottom, with a soft glow behind the emblem.
glm::vec4 backdrop(float u, float v) {
    const glm::vec3 top = rgb8(10, 16, 48), bottom = rgb8(52, 18, 84);
    glm::vec3 c = glm::mix(bottom, top, v);
    const float glow = std::exp(-std::pow(std::hypot((u - 0.5f) * 0.56f, v - 0.6f) * 3.2f, 2.0f));
    c += rgb8(40, 90, 160) * glow * 0.6f;
    return {c, 1.0f};
}

// The emblem: eight rings of a tube receding into the distance, each a slice of the rainbow,
// gaps cut into the rings like the tube's obstacles, and the glowing ball in front.
glm::vec4 emblem(float u, float v, int px) {
    const float x = (u - 0.5f) * px, y = (v - 0.5f) * px;
    const float r = std::hypot(x, y);
    const float angle = std::atan2(y, x);
    glm::vec4 out(0.0f);
    const float outer = px * 0.48f;
    for (int i = 0; i < 8; ++i) {
        // Perspective: ring radii fall off geometrically toward the centre.
        const float ro = outer * std::pow(0.74f, static_cast<float>(i));
        const float thick = ro * 0.16f;
        const float inRing = std::min(ro - r, r - (ro - thick));
        if (inRing <= -1.0f) continue;
        // Each ring has one gap, turned a little further than the one before.
        const float gapAt = static_cast<float>(i) * 0.9f;
        float d = std::fmod(std::abs(angle - gapAt) + kPi, 2.0f * kPi) - kPi;
        const float gap = std::abs(d) < 0.45f ? 0.0f : 1.0f;
        const glm::vec3 colour = hsv(0.55f + 0.07f * static_cast<float>(i), 0.75f, 1.0f - 0.07f * static_cast<float>(i));
        const float shade = 0.75f + 0.25f * std::sin(angle * 1.0f + 1.2f);
        out = over(out, colour * shade, edge(inRing) * gap);
    }
    // The ball: a warm sphere with a highlight, low in the mouth of the tube.
    const float bx = x - 0.0f, by = y + px * 0.26f;
    const float br = px * 0.085f;
    const float inBall = br - std::hypot(bx, by);
    if (inBall > -1.0f) {
        const float hl = std::exp(-std::pow(std::hypot(bx + br * 0.35f, by - br * 0.4f) / (br * 0.45f), 2.0f));
        const glm::vec3 ball = glm::mix(rgb8(255, 120, 40), rgb8(255, 245, 220), hl);
        out = over(out, ball, edge(inBall));
    }
    return out;
}

// The bar's groove and its fill: rounded ends, a lighter upper half for a glassy look.
glm::vec4 roundedBar(float u, float v, int w, int h, glm::vec3 lower, glm::vec3 upper, float alpha) {
    const float x = u * w, y = v * h, rad = h * 0.5f;
    const float cx = std::clamp(x, rad, w - rad);
    const float inside = rad - std::hypot(x - cx, y - rad);
    const glm::vec3 c = v > 0.5f ? upper : lower;
    return {c, edge(inside) * alpha};
}

const platform::ContentRegistrar startPictures{[] {
    using platform::Resources;
    Resources::registerAsset("Texture/Ui/load/bg", [] { return sprite(paint(90, 160, backdrop)); });
    Resources::registerAsset("Texture/Ui/load/emblem",
                             [] { return sprite(paint(256, 256, [](float u, float v) { return emblem(u, v, 256); })); });
    Resources::registerAsset("Texture/Ui/load/bar_bg", [] {
        return sprite(
            paint(256, 32, [](float u, float v) { return roundedBar(u, v, 256, 32, rgb8(12, 14, 34), rgb8(28, 30, 60), 0.9f); }));
    });
    Resources::registerAsset("Texture/Ui/load/bar_fill", [] {
        return sprite(paint(256, 32, [](float u, float v) {
            const glm::vec3 lower = glm::mix(rgb8(0, 170, 255), rgb8(150, 80, 255), u);
            return roundedBar(u, v, 256, 32, lower, glm::mix(lower, glm::vec3(1.0f), 0.35f), 1.0f);
        }));
    });
}};

}  // namespace
}  // namespace gyro::content
