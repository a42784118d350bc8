#pragma once
// The OpenGL backend on SDL's offscreen driver at the 720 x 1280 reference size, made once per
// test process and kept to its end (unloading the GL driver mid-process hides its allocations
// from the leak checker's symboliser). Null when no GL 3.3 context can be made. And what the
// tests read from its pixels.

#include <cmath>
#include <cstdlib>
#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/World.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/Rect.h"

namespace testing_support {

// At another size, the drawing surface is made or resized to it.
inline platform::GlRenderer* offscreenRenderer(glm::ivec2 size = {720, 1280}) {
    static platform::GlRenderer* r = [size] {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform::WindowOptions o;
        o.width = size.x;
        o.height = size.y;
        o.fitToScreen = false;
        return platform::GlRenderer::create(platform::Window::create(o)).release();
    }();
    if (r && r->size() != size && !r->window().resize(size.x, size.y)) return nullptr;
    return r;
}

// Relative luminance of an 8-bit colour (sRGB), 0 black to 1 white.
inline double luminance(glm::u8vec4 c) {
    auto lin = [](std::uint8_t v) {
        const double s = v / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.r) + 0.7152 * lin(c.g) + 0.0722 * lin(c.b);
}

// The contrast ratio of two colours, 1 (the same) to 21 (black on white).
inline double contrast(glm::u8vec4 a, glm::u8vec4 b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The pixels of a screen rectangle of the last frame (pixels from the lower-left, as
// RectTransform::screenRect gives them), cut to the screen, row by row from the bottom.
struct Pixels {
    int width = 0, height = 0;
    std::vector<glm::u8vec4> rgba;
    glm::u8vec4 at(int x, int y) const { return rgba[static_cast<std::size_t>(y * width + x)]; }
};

inline Pixels readArea(platform::GlRenderer& r, const platform::Rect& area) {
    const glm::ivec2 screen = r.size();
    const int x0 = std::clamp(static_cast<int>(std::floor(area.x)), 0, screen.x);
    const int y0 = std::clamp(static_cast<int>(std::floor(area.y)), 0, screen.y);
    const int x1 = std::clamp(static_cast<int>(std::ceil(area.x + area.width)), 0, screen.x);
    const int y1 = std::clamp(static_cast<int>(std::ceil(area.y + area.height)), 0, screen.y);
    Pixels p;
    p.width = x1 - x0;
    p.height = y1 - y0;
    p.rgba = r.readPixels(x0, y0, p.width, p.height);
    return p;
}

}  // namespace testing_support
