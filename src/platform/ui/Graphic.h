#pragma once
// The drawable part of a UI object: a colour with alpha, a material and whether it takes the
// pointer. Image and Text derive from it; tweens fade and colour any Graphic.
// The renderer multiplies the colour by rendererAlpha, which controls (a toggle's mark) set
// without touching the colour a fade works on.

#include <memory>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/Material.h"

namespace platform {

class Canvas;
class RectTransform;

// A component on a graphic's object or above it that can let the pointer through at some
// points (a highlight hole). Every filter up to the canvas must accept the point.
class RaycastFilter {
public:
    virtual ~RaycastFilter() = default;
    virtual bool isRaycastLocationValid(glm::vec2 screenPoint) const = 0;
};

class Graphic : public Component {
public:
    const Color& color() const { return m_color; }
    // Non-finite components are refused with a warning.
    void setColor(const Color& c);
    float alpha() const { return m_color.a; }
    void setAlpha(float a) { setColor({m_color.r, m_color.g, m_color.b, a}); }

    float rendererAlpha() const { return m_rendererAlpha; }
    void setRendererAlpha(float a);

    bool raycastTarget() const { return m_raycastTarget; }
    void setRaycastTarget(bool on) { m_raycastTarget = on; }

    // The material set on this graphic, or the shared default UI material when none is (a
    // parameter set on that one reaches every graphic without a material of its own).
    std::shared_ptr<Material> material() const;
    // Null goes back to the default material.
    void setMaterial(std::shared_ptr<Material> material) { m_material = std::move(material); }
    bool hasOwnMaterial() const { return m_material != nullptr; }
    static const std::shared_ptr<Material>& defaultMaterial();

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    // Whether the graphic takes the pointer at this screen point: active, enabled, a raycast
    // target, the point inside its rectangle, and every filter on the way up agreeing.
    bool raycast(glm::vec2 screenPoint) const;

private:
    Color m_color{1.0f};
    float m_rendererAlpha = 1.0f;
    bool m_raycastTarget = true;
    std::shared_ptr<Material> m_material;
};

}  // namespace platform
