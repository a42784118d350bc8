#pragma once
// Colours are four floats, red, green, blue, alpha, each 0..1.

#include <cstdint>

#include <glm/glm.hpp>

namespace platform {

using Color = glm::vec4;

// A colour from 8-bit components (each divided by 255).
constexpr Color color32(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
    return Color(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
                 static_cast<float>(a) / 255.0f);
}

}  // namespace platform
