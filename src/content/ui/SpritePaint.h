#pragma once
// Pixel helpers the interface's painted sprites share. The per-pixel ones are inline: they run
// inside paint()'s loop for every pixel of every picture.

#include <algorithm>
#include <memory>
#include <numbers>

#include <glm/glm.hpp>

namespace platform {
class Sprite;
class Texture;
}  // namespace platform

namespace gyro::content {

inline constexpr float kPi = std::numbers::pi_v<float>;

// Coverage of a pixel that lies `inside` pixels within a shape's edge (negative outside),
// antialiased over `width` pixels.
inline float edge(float inside, float width = 1.0f) { return std::clamp(inside / width + 0.5f, 0.0f, 1.0f); }
// The same for a signed distance to the edge, negative inside (as distance functions give it).
inline float cover(float distance) { return edge(-distance); }

// `colour` laid over `under` at coverage a: the colour mixed in, the alpha the larger of the two.
// Cheap, and right where the ground is opaque or the shapes are laid one inside another.
inline glm::vec4 over(glm::vec4 under, glm::vec3 colour, float a) {
    return {glm::mix(glm::vec3(under), colour, a), std::max(under.a, a)};
}

// Source-over compositing: right on a clear ground too, where a half-covered pixel keeps its
// colour rather than being mixed with the clear ground's black.
inline glm::vec4 composite(glm::vec4 under, glm::vec3 colour, float a) {
    const float outA = a + under.a * (1.0f - a);
    if (outA <= 0.0f) return glm::vec4(0.0f);
    const glm::vec3 rgb = (colour * a + glm::vec3(under) * under.a * (1.0f - a)) / outA;
    return {rgb, outA};
}

// The whole of a painted texture as a sprite.
std::shared_ptr<platform::Sprite> sprite(std::shared_ptr<platform::Texture> texture);

}  // namespace gyro::content
