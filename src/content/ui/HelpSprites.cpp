// Pictures of the help panel: the page dots, the page arrows and one picture per page
// (steering, passing gaps, picking up gems).

#include <algorithm>
#include <cmath>

#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "content/ui/SpritePaint.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

glm::vec4 dot(float u, float v, glm::vec3 colour, float ringOnly) {
    const float d = std::hypot(u - 0.5f, v - 0.5f) * 48.0f;
    const float disc = edge(22.0f - d);
    const float hole = ringOnly > 0.0f ? edge(d - 15.0f) : 1.0f;
    return {colour, disc * hole};
}

// A right-pointing chevron; the left arrow is the same picture mirrored by its scale.
glm::vec4 arrow(float u, float v) {
    const float x = u * 64.0f, y = v * 64.0f;
    const float dx = std::abs(y - 32.0f);
    const float line = 44.0f - dx * 0.9f;  // the chevron's centre line, its tip at the right
    const float inside = 5.0f - std::abs(x - line);
    return {1.0f, 1.0f, 1.0f, dx < 22.0f ? edge(inside) : 0.0f};
}

// The tube seen from its mouth: a dark disc ringed in colour.
glm::vec4 tubeMouth(float x, float y, float size) {
    const float r = std::hypot(x, y);
    glm::vec4 out(0.0f);
    out = over(out, rgb8(20, 26, 60), edge(size * 0.46f - r));
    const float ring = std::min(size * 0.46f - r, r - size * 0.40f);
    out = over(out, rgb8(60, 170, 255), edge(ring));
    return out;
}

glm::vec4 ball(glm::vec4 under, float x, float y, float radius) {
    const float inside = radius - std::hypot(x, y);
    if (inside <= -1.0f) return under;
    const float hl = std::exp(-std::pow(std::hypot(x + radius * 0.35f, y - radius * 0.4f) / (radius * 0.5f), 2.0f));
    return over(under, glm::mix(rgb8(255, 120, 40), rgb8(255, 245, 220), hl), edge(inside));
}

// Page 1: drag sideways to turn the tube; a curved double arrow over the tube's mouth.
glm::vec4 pageSteer(float u, float v) {
    const float s = 256.0f, x = (u - 0.5f) * s, y = (v - 0.5f) * s;
    glm::vec4 out = tubeMouth(x, y, s);
    out = ball(out, x, y + s * 0.30f, s * 0.06f);
    const float r = std::hypot(x, y), a = std::atan2(y, x);
    const float arc = 6.0f - std::abs(r - s * 0.26f);
    if (a > 0.35f && a < kPi - 0.35f) out = over(out, glm::vec3(1.0f), edge(arc));
    // Arrow heads at both ends of the arc.
    for (float end : {0.35f, kPi - 0.35f}) {
        const float hx = std::cos(end) * s * 0.26f, hy = std::sin(end) * s * 0.26f;
        out = over(out, glm::vec3(1.0f), edge(12.0f - std::hypot(x - hx, y - hy)));
    }
    return out;
}

// Page 2: a ring with a gap and the ball slipping through it.
glm::vec4 pageGaps(float u, float v) {
    const float s = 256.0f, x = (u - 0.5f) * s, y = (v - 0.5f) * s;
    glm::vec4 out = tubeMouth(x, y, s);
    const float r = std::hypot(x, y), a = std::atan2(y, x);
    const float ring = std::min(s * 0.36f - r, r - s * 0.22f);
    const bool inGap = std::abs(a + kPi / 2.0f) < 0.5f;
    if (!inGap) out = over(out, rgb8(255, 80, 120), edge(ring));
    out = ball(out, x, y + s * 0.29f, s * 0.06f);
    return out;
}

// Page 3: gems inside the tube: three golden diamonds.
glm::vec4 pageGems(float u, float v) {
    const float s = 256.0f, x = (u - 0.5f) * s, y = (v - 0.5f) * s;
    glm::vec4 out = tubeMouth(x, y, s);
    for (int i = -1; i <= 1; ++i) {
        const float gx = x - i * s * 0.17f, gy = y - std::abs(i) * s * 0.05f;
        const float diamond = s * 0.07f - (std::abs(gx) + std::abs(gy) * 0.7f);
        out = over(out, glm::mix(rgb8(255, 200, 40), rgb8(255, 250, 200), gy > 0 ? 0.5f : 0.0f), edge(diamond));
    }
    out = ball(out, x, y + s * 0.30f, s * 0.06f);
    return out;
}

const platform::ContentRegistrar helpPictures{[] {
    using platform::Resources;
    Resources::registerAsset("Texture/UI/Help/point_1", [] {
        return sprite(paint(48, 48, [](float u, float v) { return dot(u, v, rgb8(150, 160, 200), 1.0f); }));
    });
    Resources::registerAsset("Texture/UI/Help/point_2", [] {
        return sprite(paint(48, 48, [](float u, float v) { return dot(u, v, rgb8(255, 210, 60), 0.0f); }));
    });
    Resources::registerAsset("Texture/UI/Help/arrow", [] { return sprite(paint(64, 64, arrow)); });
    Resources::registerAsset("Texture/UI/Help/page_1", [] { return sprite(paint(256, 256, pageSteer)); });
    Resources::registerAsset("Texture/UI/Help/page_2", [] { return sprite(paint(256, 256, pageGaps)); });
    Resources::registerAsset("Texture/UI/Help/page_3", [] { return sprite(paint(256, 256, pageGems)); });
}};

}  // namespace
}  // namespace gyro::content
