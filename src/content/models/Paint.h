#pragma once
// Small procedural painting helpers for the game's textures.

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Texture.h"

namespace gyro::content {

using Rgb = glm::vec3;

// A colour from hue (0..1), saturation and value.
Rgb hsv(float h, float s, float v);
// 8-bit values over 255.
inline Rgb rgb8(int r, int g, int b) { return Rgb(r / 255.0f, g / 255.0f, b / 255.0f); }

// A texture whose every pixel is fn(u, v) with u, v in [0, 1). A template, so that the pixel
// function is inlined into the loop rather than called through a std::function per pixel.
template <class PixelFn>
std::shared_ptr<platform::Texture> paint(int width, int height, PixelFn&& fn) {
    std::vector<platform::Texture::Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    platform::Texture::Rgba8* out = pixels.data();
    const float du = 1.0f / static_cast<float>(width), dv = 1.0f / static_cast<float>(height);
    for (int y = 0; y < height; ++y) {
        const float v = (static_cast<float>(y) + 0.5f) * dv;
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = glm::clamp(glm::vec4(fn((static_cast<float>(x) + 0.5f) * du, v)), 0.0f, 1.0f);
            *out++ = {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f), static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                      static_cast<std::uint8_t>(c.b * 255.0f + 0.5f), static_cast<std::uint8_t>(c.a * 255.0f + 0.5f)};
        }
    }
    return std::make_shared<platform::Texture>(width, height, std::move(pixels));
}

}  // namespace gyro::content
