/*
 * Stores a picture as one row-major pixel array, with bounds checks on access by coordinates and a
 * revision that setPixel raises.
 */
#include "platform/render/Texture.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

// The array is sized from the clamped members, which relies on m_width and m_height being declared
// before m_pixels.
Texture::Texture(int width, int height, Rgba8 fill)
    : m_width(std::max(width, 0)),
      m_height(std::max(height, 0)),
      m_pixels(static_cast<std::size_t>(m_width) * static_cast<std::size_t>(m_height), fill) {}

// Delegating first gives a transparent black array of the right length, which stays when the
// buffer is refused.
Texture::Texture(int width, int height, std::vector<Rgba8> pixels) : Texture(width, height, Rgba8{}) {
    if (pixels.size() != m_pixels.size()) {
        log::warnf("Texture: {} pixels given for a {}x{} texture; the texture is left blank", pixels.size(), m_width, m_height);
        return;
    }
    m_pixels = std::move(pixels);
}

Texture::Rgba8 Texture::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return {};
    // In a texture 4 wide, pixel (1, 2) is element 2 * 4 + 1 = 9.
    return m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)];
}

void Texture::setPixel(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) return;
    m_pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m_width) + static_cast<std::size_t>(x)] = value;
    ++m_revision;
}

Color Texture::pixelColor(int x, int y) const {
    const Rgba8 p = pixel(x, y);
    return color32(p.r, p.g, p.b, p.a);
}

}  // namespace platform
