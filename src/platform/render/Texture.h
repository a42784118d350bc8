#pragma once
// A picture held in memory as RGBA8 pixels, rows bottom to top (row 0 is the bottom row, as
// texture coordinates run). The renderer uploads it; everything else reads the same pixels.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/render/Color.h"
#include "platform/resources/Asset.h"

namespace platform {

class Texture final : public Asset {
public:
    struct Rgba8 {
        std::uint8_t r = 0, g = 0, b = 0, a = 0;
        bool operator==(const Rgba8&) const = default;
    };

    // A texture of width x height pixels, all `fill`. Negative sizes become 0.
    Texture(int width, int height, Rgba8 fill = {255, 255, 255, 255});
    // Takes pixels row by row from the bottom; a buffer of the wrong length is refused
    // (logged) and the texture is left blank at that size.
    Texture(int width, int height, std::vector<Rgba8> pixels);

    int width() const { return m_width; }
    int height() const { return m_height; }
    glm::ivec2 size() const { return {m_width, m_height}; }

    // Out-of-range reads give transparent black; out-of-range writes are ignored.
    Rgba8 pixel(int x, int y) const;
    void setPixel(int x, int y, Rgba8 value);
    Color pixelColor(int x, int y) const;
    const std::vector<Rgba8>& pixels() const { return m_pixels; }

    // Bumped on every change, so a renderer knows when to upload again.
    std::uint64_t revision() const { return m_revision; }

private:
    int m_width;
    int m_height;
    std::vector<Rgba8> m_pixels;
    std::uint64_t m_revision = 0;
};

}  // namespace platform
