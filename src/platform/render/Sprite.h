#pragma once
// A rectangle of a texture, in texture pixels, with a pivot (0..1 inside the rectangle) and the
// number of pixels that make one world unit. The sprite shares its texture with other sprites.

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "platform/render/Rect.h"
#include "platform/render/Texture.h"
#include "platform/resources/Asset.h"

namespace platform {

class Sprite final : public Asset {
public:
    // The rectangle is cut to the texture; a null texture gives an empty sprite.
    Sprite(std::shared_ptr<Texture> texture, Rect rect, glm::vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f);
    // The whole texture.
    static std::shared_ptr<Sprite> whole(std::shared_ptr<Texture> texture, glm::vec2 pivot = {0.5f, 0.5f});

    const std::shared_ptr<Texture>& texture() const { return m_texture; }
    const Rect& rect() const { return m_rect; }
    glm::vec2 size() const { return {m_rect.width, m_rect.height}; }
    glm::vec2 pivot() const { return m_pivot; }
    float pixelsPerUnit() const { return m_pixelsPerUnit; }
    // Texture coordinates (0..1) of the rectangle's lower-left and upper-right corners.
    glm::vec4 uvRect() const;

    // Nine-slice border in texture pixels (left, bottom, right, top): a sliced image keeps
    // these margins at their size and stretches only what lies between them.
    glm::vec4 border() const { return m_border; }
    // Clamped to 0 and to the rectangle (each pair at most its width or height).
    void setBorder(glm::vec4 border);
    bool hasBorder() const { return m_border != glm::vec4(0.0f); }

    // The asset path when loaded by path, else a name given at creation.
    const std::string& name() const { return m_name.empty() ? assetPath() : m_name; }
    void setName(std::string name) { m_name = std::move(name); }

private:
    std::shared_ptr<Texture> m_texture;
    Rect m_rect;
    glm::vec2 m_pivot;
    float m_pixelsPerUnit;
    glm::vec4 m_border{0.0f};
    std::string m_name;
};

}  // namespace platform
