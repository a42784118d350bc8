/*
 * Keeps a drawable's colour and alpha finite and decides whether it takes the pointer at a point.
 * That decision tests the graphic itself first, then walks up its ancestors for filters.
 */
#include "platform/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExactComponent.h"
#include "platform/ui/RectTransform.h"

namespace platform {

void Graphic::setColor(const Color& c) {
    if (!(std::isfinite(c.r) && std::isfinite(c.g) && std::isfinite(c.b) && std::isfinite(c.a))) {
        log::warnf("{}: non-finite colour refused", typeName());
        return;
    }
    m_color = c;
}

// A non-finite value becomes 1, where setColor would keep the old colour; clamp alone would let
// NaN through.
void Graphic::setRendererAlpha(float a) { m_rendererAlpha = std::isfinite(a) ? std::clamp(a, 0.0f, 1.0f) : 1.0f; }

std::shared_ptr<Material> Graphic::material() const { return m_material ? m_material : defaultMaterial(); }

const std::shared_ptr<Material>& Graphic::defaultMaterial() {
    static const std::shared_ptr<Material> material = std::make_shared<Material>("UI/Default");
    return material;
}

RectTransform* Graphic::rectTransform() const { return exactComponent<RectTransform>(gameObject()); }

// Gives the nearest canvas, which may be a nested one.
Canvas* Graphic::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = exactComponent<Canvas>(t->gameObject())) return c;
    return nullptr;
}

bool Graphic::raycast(glm::vec2 sp) const {
    if (!m_raycastTarget || !isActiveAndEnabled()) return false;
    const RectTransform* rt = rectTransform();
    if (!rt || !rt->containsScreenPoint(sp)) return false;
    for (const Transform* t = &transform(); t; t = t->parent()) {
        for (const auto& c : t->gameObject().components()) {
            if (c->destroyPending() || !c->isActiveAndEnabled()) continue;
            if (const auto* f = dynamic_cast<const RaycastFilter*>(c.get()); f && !f->isRaycastLocationValid(sp)) return false;
        }
        // Checked after the object's components, so filters beside the root canvas still count. A
        // nested canvas does not end the walk.
        if (const Canvas* c = exactComponent<Canvas>(t->gameObject()); c && c->isRootCanvas()) break;
    }
    return true;
}

}  // namespace platform
