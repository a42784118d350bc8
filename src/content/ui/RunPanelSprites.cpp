// Pictures of the run scene's end panels: the prize wheel with its pointer, glossy buttons,
// a coin, an advert badge and a burst of rays behind a level-up.

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "content/models/Paint.h"
#include "platform/render/Sprite.h"
#include "content/ui/SpritePaint.h"
#include "platform/resources/Resources.h"

namespace gyro::content {
namespace {

// Sector colours, by prize index; the wheel's labels carry the numbers.
constexpr std::array<glm::vec3, 8> kSectorColors = {
    glm::vec3(0.98f, 0.75f, 0.10f), glm::vec3(0.90f, 0.22f, 0.27f), glm::vec3(0.16f, 0.62f, 0.56f),
    glm::vec3(0.51f, 0.22f, 0.93f), glm::vec3(0.97f, 0.50f, 0.00f), glm::vec3(0.27f, 0.48f, 0.80f),
    glm::vec3(1.00f, 0.24f, 0.55f), glm::vec3(0.20f, 0.75f, 0.35f),
};

// The sector of index i is centred on the screen angle 90 - 45 i degrees (counter-clockwise
// from the right), so turning the wheel by 45 i degrees brings it under a pointer at the top.
int sectorAt(float angleDeg) {
    const int i = static_cast<int>(std::lround((90.0f - angleDeg) / 45.0f));
    return ((i % 8) + 8) % 8;
}

glm::vec4 wheelPixel(float u, float v) {
    constexpr float size = 512.0f;
    const float x = (u - 0.5f) * size, y = (v - 0.5f) * size;
    const float r = std::hypot(x, y);
    const float angle = std::atan2(y, x) * 180.0f / kPi;
    glm::vec4 out(0.0f);
    // Rim: dark red with sixteen bulbs, edged with gold on both sides.
    out = composite(out, {0.42f, 0.07f, 0.12f}, cover(r - 255.0f));
    out = composite(out, {1.0f, 0.80f, 0.25f}, cover(r - 236.0f) * (1.0f - cover(r - 231.0f)));
    for (int k = 0; k < 16; ++k) {
        const float a = (11.25f + 22.5f * static_cast<float>(k)) * kPi / 180.0f;
        const float d = std::hypot(x - 245.0f * std::cos(a), y - 245.0f * std::sin(a));
        const bool lit = k % 2 == 0;
        out = composite(out, lit ? glm::vec3(1.0f, 0.97f, 0.75f) : glm::vec3(1.0f, 0.72f, 0.2f), cover(d - 6.0f));
    }
    // Sectors, lighter towards the hub, with white spokes on their borders.
    const int i = sectorAt(angle);
    const float shade = 1.0f - 0.25f * std::clamp(r / 230.0f, 0.0f, 1.0f);
    const glm::vec3 c = glm::min(kSectorColors[static_cast<std::size_t>(i)] * (0.8f + 0.4f * shade), glm::vec3(1.0f));
    out = composite(out, c, cover(r - 231.0f));
    const float toBorder = std::abs(std::remainder(angle - 22.5f, 45.0f)) * kPi / 180.0f * r;
    out = composite(out, {1.0f, 1.0f, 1.0f}, cover(toBorder - 1.5f) * cover(r - 231.0f) * (1.0f - cover(r - 40.0f)));
    return out;
}

glm::vec4 pointerPixel(float u, float v) {
    // A gold drop pointing down, with a dark outline and a jewel in its head.
    const float x = (u - 0.5f) * 96.0f, y = v * 128.0f;
    const float head = std::hypot(x, y - 92.0f) - 30.0f;
    // The tip: a triangle from the head's width down to a point at y = 6.
    const float halfW = std::max(0.0f, (y - 6.0f) / 86.0f) * 30.0f;
    const float tri = y > 92.0f ? 1e9f : std::abs(x) - halfW;
    const float d = std::min(head, tri * 0.95f);
    glm::vec4 out(0.0f);
    out = composite(out, {0.35f, 0.12f, 0.05f}, cover(d - 4.0f));
    out = composite(out, glm::vec3(1.0f, 0.78f, 0.18f) * (0.85f + 0.15f * v), cover(d));
    out = composite(out, {0.9f, 0.15f, 0.2f}, cover(std::hypot(x, y - 92.0f) - 11.0f));
    return out;
}

glm::vec4 buttonPixel(float u, float v) {
    // A rounded bar, lighter on its upper half and darker on its lower lip; tinted by the image.
    const float w = 256.0f, h = 96.0f, rad = 40.0f;
    const float px = u * w, py = v * h;
    const float qx = std::max(std::abs(px - w / 2) - (w / 2 - rad), 0.0f);
    const float qy = std::max(std::abs(py - h / 2) - (h / 2 - rad), 0.0f);
    const float d = std::hypot(qx, qy) - rad;
    float tone = v > 0.55f ? 1.0f : 0.86f;
    if (v < 0.12f) tone = 0.62f;
    glm::vec4 out(0.0f);
    out = composite(out, glm::vec3(tone), cover(d + 0.5f));
    // A gloss streak along the top.
    const float gloss = std::clamp(1.0f - std::abs(v - 0.8f) / 0.08f, 0.0f, 1.0f) * (u > 0.12f && u < 0.88f ? 0.35f : 0.0f);
    return composite(out, glm::vec3(1.0f), gloss * out.a);
}

// A rounded rectangle of w x h pixels; `topOnly` keeps the lower corners square.
std::shared_ptr<platform::Sprite> sliced(std::shared_ptr<platform::Sprite> s, float corner) {
    s->setBorder(glm::vec4(corner));
    return s;
}

glm::vec4 roundedPixel(float u, float v, float w, float h, float rad, bool topOnly) {
    const float px = u * w, py = v * h;
    const float qx = std::max(std::abs(px - w / 2) - (w / 2 - rad), 0.0f);
    float qy = std::max(std::abs(py - h / 2) - (h / 2 - rad), 0.0f);
    if (topOnly && py < h / 2) qy = 0.0f;
    const float d = std::hypot(qx, qy) - rad;
    return {1.0f, 1.0f, 1.0f, cover(d + 0.5f)};
}

glm::vec4 coinPixel(float u, float v) {
    const float x = (u - 0.5f) * 64.0f, y = (v - 0.5f) * 64.0f;
    const float r = std::hypot(x, y);
    glm::vec4 out(0.0f);
    out = composite(out, {0.72f, 0.45f, 0.05f}, cover(r - 31.0f));
    out = composite(out, glm::vec3(1.0f, 0.83f, 0.2f) * (0.9f + 0.1f * v), cover(r - 27.0f));
    out = composite(out, {0.85f, 0.58f, 0.08f}, cover(std::abs(r - 19.0f) - 1.5f));
    // A star stamped in the middle.
    const float a = std::atan2(y, x);
    const float star = 12.0f * (0.6f + 0.4f * std::cos(5.0f * (a - kPi / 2)));
    return composite(out, {1.0f, 0.95f, 0.6f}, cover(r - star));
}

glm::vec4 advertPixel(float u, float v) {
    // A small screen with a play triangle: the button shows an advert.
    const float x = (u - 0.5f) * 64.0f, y = (v - 0.5f) * 48.0f;
    const float qx = std::max(std::abs(x) - 22.0f, 0.0f), qy = std::max(std::abs(y) - 14.0f, 0.0f);
    const float box = std::hypot(qx, qy) - 8.0f;
    glm::vec4 out(0.0f);
    out = composite(out, {1.0f, 1.0f, 1.0f}, cover(box));
    const float tri = std::max({-x - 8.0f, (x - 10.0f) * 0.5f + std::abs(y) * 0.9f});
    return composite(out, {0.85f, 0.2f, 0.25f}, cover(tri));
}

glm::vec4 raysPixel(float u, float v) {
    // Twelve soft rays fading outwards.
    const float x = u - 0.5f, y = v - 0.5f;
    const float r = std::hypot(x, y) * 2.0f;
    const float a = std::atan2(y, x);
    const float ray = std::pow(std::max(0.0f, std::cos(6.0f * a)), 3.0f);
    const float fade = std::clamp(1.0f - r, 0.0f, 1.0f);
    return {1.0f, 1.0f, 1.0f, std::clamp(ray * fade * 0.9f + fade * fade * 0.3f, 0.0f, 1.0f)};
}

const platform::ContentRegistrar panels{[] {
    using platform::Resources;
    Resources::registerAsset("Texture/Ui/run/wheel", [] { return sprite(paint(512, 512, wheelPixel)); });
    Resources::registerAsset("Texture/Ui/run/pointer", [] { return sprite(paint(96, 128, pointerPixel)); });
    // The rounded pictures slice at their corners, so they keep their shape at any size.
    Resources::registerAsset("Texture/Ui/run/button", [] { return sliced(sprite(paint(256, 96, buttonPixel)), 41.0f); });
    Resources::registerAsset("Texture/Ui/run/card", [] {
        return sliced(sprite(paint(310, 350, [](float u, float v) { return roundedPixel(u, v, 310.0f, 350.0f, 22.0f, false); })),
                      23.0f);
    });
    Resources::registerAsset("Texture/Ui/run/cardtop", [] {
        return sliced(sprite(paint(310, 60, [](float u, float v) { return roundedPixel(u, v, 310.0f, 60.0f, 22.0f, true); })),
                      23.0f);
    });
    Resources::registerAsset("Texture/Ui/run/coin", [] { return sprite(paint(64, 64, coinPixel)); });
    Resources::registerAsset("Texture/Ui/run/advert", [] { return sprite(paint(64, 48, advertPixel)); });
    Resources::registerAsset("Texture/Ui/run/rays", [] { return sprite(paint(256, 256, raysPixel)); });
}};

}  // namespace
}  // namespace gyro::content
