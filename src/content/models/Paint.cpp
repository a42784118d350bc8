#include "content/models/Paint.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace gyro::content {

Rgb hsv(float h, float s, float v) {
    h = h - std::floor(h);
    const float c = v * s;
    const float x = c * (1.0f - std::abs(std::fmod(h * 6.0f, 2.0f) - 1.0f));
    const float m = v - c;
    Rgb out;
    switch (static_cast<int>(h * 6.0f) % 6) {
        case 0: out = {c, x, 0}; break;
        case 1: out = {x, c, 0}; break;
        case 2: out = {0, c, x}; break;
        case 3: out = {0, x, c}; break;
        case 4: out = {x, 0, c}; break;
        default: out = {c, 0, x}; break;
    }
    return out + Rgb(m);
}

std::shared_ptr<platform::Texture> paint(int width, int height, const std::function<glm::vec4(float, float)>& fn) {
    std::vector<platform::Texture::Rgba8> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const glm::vec4 c = glm::clamp(fn((x + 0.5f) / width, (y + 0.5f) / height), 0.0f, 1.0f);
            pixels[static_cast<std::size_t>(y) * width + x] = {static_cast<std::uint8_t>(c.r * 255.0f + 0.5f),
                                                               static_cast<std::uint8_t>(c.g * 255.0f + 0.5f),
                                                               static_cast<std::uint8_t>(c.b * 255.0f + 0.5f),
                                                               static_cast<std::uint8_t>(c.a * 255.0f + 0.5f)};
        }
    return std::make_shared<platform::Texture>(width, height, std::move(pixels));
}

}  // namespace gyro::content
