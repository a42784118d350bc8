/*
 * Builds sprites as rectangles cut to their texture, and derives texture coordinates and
 * nine-slice margins from them.
 */
#include "platform/render/Sprite.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

// A pixelsPerUnit of 0 or less becomes 100, so later divisions by it stay valid. A null texture
// leaves the rectangle at zero size.
Sprite::Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot, float pixelsPerUnit)
    : m_texture(std::move(texture)), m_pivot(pivot), m_pixelsPerUnit(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f) {
    if (!m_texture) return;
    const float w = static_cast<float>(m_texture->width());
    const float h = static_cast<float>(m_texture->height());
    Rect cut;
    cut.x = std::clamp(rect.x, 0.0f, w);
    cut.y = std::clamp(rect.y, 0.0f, h);
    // The right edge is clamped between cut.x and the texture's width, so the width cannot turn
    // negative. With x -10 and width 30 on a 64 pixel texture, the cut runs from 0 to 20.
    cut.width = std::clamp(rect.x + rect.width, cut.x, w) - cut.x;
    cut.height = std::clamp(rect.y + rect.height, cut.y, h) - cut.y;
    if (!(cut == rect))
        log::warnf("Sprite: rectangle ({}, {}, {}, {}) lies outside its {}x{} texture and is cut to it", rect.x, rect.y,
                   rect.width, rect.height, m_texture->width(), m_texture->height());
    m_rect = cut;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> texture, glm::vec2 pivot) {
    // Measured before the pointer is moved into the sprite on return.
    const Rect r{0, 0, texture ? static_cast<float>(texture->width()) : 0.0f,
                 texture ? static_cast<float>(texture->height()) : 0.0f};
    return std::make_shared<Sprite>(std::move(texture), r, pivot);
}

glm::vec4 Sprite::uvRect() const {
    if (!m_texture || m_texture->width() == 0 || m_texture->height() == 0) return {0, 0, 0, 0};
    const float w = static_cast<float>(m_texture->width());
    const float h = static_cast<float>(m_texture->height());
    return {m_rect.x / w, m_rect.y / h, (m_rect.x + m_rect.width) / w, (m_rect.y + m_rect.height) / h};
}

void Sprite::setBorder(glm::vec4 border) {
    border = glm::max(border, glm::vec4(0.0f));
    const auto fit = [](float& a, float& b, float span) {
        if (a + b > span && a + b > 0.0f) {
            // Both margins shrink by one factor: 30 and 10 in a width of 20 give k 0.5, so 15 and
            // 5.
            const float k = span / (a + b);
            a *= k;
            b *= k;
        }
    };
    fit(border.x, border.z, m_rect.width);
    fit(border.y, border.w, m_rect.height);
    m_border = border;
}

}  // namespace platform
