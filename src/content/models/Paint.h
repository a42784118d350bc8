#pragma once
// Small procedural painting helpers for the game's textures.

#include <cstdint>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace gyro::content {

using Rgb = glm::vec3;

// A colour from hue (0..1), saturation and value.
Rgb hsv(float h, float s, float v);
// 8-bit values over 255.
inline Rgb rgb8(int r, int g, int b) { return Rgb(r / 255.0f, g / 255.0f, b / 255.0f); }

// A texture whose every pixel is fn(u, v) with u, v in [0, 1).
std::shared_ptr<platform::Texture> paint(int width, int height, const std::function<glm::vec4(float u, float v)>& fn);

}  // namespace gyro::content
