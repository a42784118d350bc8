#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"

namespace platform {
namespace {

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool refuse(glm::vec2 v, const char* what) {
    if (finite(v)) return false;
    log::warnf("RectTransform: non-finite {} refused", what);
    return true;
}

}  // namespace

bool RectTransform::drivenByCanvas() const {
    const Canvas* c = gameObject().getComponent<Canvas>();
    return c && c->isRootCanvas();
}

Rect RectTransform::parentRect() const {
    const Transform* p = transform().parent();
    if (!p) return {};
    if (const auto* prt = p->gameObject().getComponent<RectTransform>()) return prt->rect();
    if (const auto* c = p->gameObject().getComponent<Canvas>(); c && c->isRootCanvas()) return c->rect();
    return {};
}

glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

Rect RectTransform::rect() const {
    if (drivenByCanvas()) return gameObject().getComponent<Canvas>()->rect();
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * parentRect().size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

void RectTransform::syncFromTransform() const {
    if (drivenByCanvas()) return;
    const glm::vec2 local(transform().localPosition());
    if (!m_written || local != *m_written) {
        m_anchoredPosition = local - anchorReference(parentRect());
        m_written = local;
    }
}

void RectTransform::applyLayout() const {
    if (const Transform* p = transform().parent()) {
        if (const auto* prt = p->gameObject().getComponent<RectTransform>())
            prt->applyLayout();
        else if (auto* c = p->gameObject().getComponent<Canvas>(); c && c->isRootCanvas())
            c->placeOnScreen();
    }
    if (drivenByCanvas()) {
        gameObject().getComponent<Canvas>()->placeOnScreen();
        return;
    }
    syncFromTransform();
    const glm::vec2 at = anchorReference(parentRect()) + m_anchoredPosition;
    Transform& t = transform();
    t.setLocalPosition({at.x, at.y, t.localPosition().z});
    m_written = at;
}

glm::vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return m_anchoredPosition;
}

glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

// Every change first takes in an outside move of the Transform, then writes the new layout.
void RectTransform::setAnchorMin(glm::vec2 a) {
    if (refuse(a, "anchor")) return;
    syncFromTransform();
    m_anchorMin = a;
    applyLayout();
}

void RectTransform::setAnchorMax(glm::vec2 a) {
    if (refuse(a, "anchor")) return;
    syncFromTransform();
    m_anchorMax = a;
    applyLayout();
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    if (refuse(min, "anchor") || refuse(max, "anchor")) return;
    syncFromTransform();
    m_anchorMin = min;
    m_anchorMax = max;
    applyLayout();
}

void RectTransform::setPivot(glm::vec2 p) {
    if (refuse(p, "pivot")) return;
    syncFromTransform();
    m_pivot = p;
    applyLayout();
}

void RectTransform::setSizeDelta(glm::vec2 s) {
    if (refuse(s, "size")) return;
    syncFromTransform();
    m_sizeDelta = s;
    applyLayout();
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    if (refuse(p, "anchored position")) return;
    syncFromTransform();
    m_anchoredPosition = p;
    applyLayout();
}

void RectTransform::setOffsetMin(glm::vec2 o) {
    if (refuse(o, "offset")) return;
    syncFromTransform();
    const glm::vec2 shift = o - (m_anchoredPosition - m_sizeDelta * m_pivot);
    m_sizeDelta -= shift;
    m_anchoredPosition += shift * (glm::vec2(1.0f) - m_pivot);
    setAnchoredPosition(m_anchoredPosition);
}

void RectTransform::setOffsetMax(glm::vec2 o) {
    if (refuse(o, "offset")) return;
    syncFromTransform();
    const glm::vec2 shift = o - (m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot));
    m_sizeDelta += shift;
    m_anchoredPosition += shift * m_pivot;
    setAnchoredPosition(m_anchoredPosition);
}

void RectTransform::setSize(glm::vec2 size) {
    if (refuse(size, "size")) return;
    setSizeDelta(size - (m_anchorMax - m_anchorMin) * parentRect().size());
}

std::array<glm::vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    applyLayout();
    const glm::mat4 m = transform().localToWorldMatrix();
    auto corners = localCorners();
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? &c->rootCanvas() : nullptr;
}

std::optional<glm::mat4> RectTransform::localToScreenMatrix() const {
    Canvas* root = rootCanvas();
    if (!root) return std::nullopt;
    applyLayout();
    const glm::mat4 canvasWorld = root->transform().localToWorldMatrix();
    if (std::abs(glm::determinant(canvasWorld)) < 1e-12f) return std::nullopt;
    const glm::vec2 centre = root->gameObject().world().service<Screen>().size() * 0.5f;
    const float s = root->scaleFactor();
    glm::mat4 toScreen = glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f));
    toScreen = glm::scale(toScreen, glm::vec3(s, s, 1.0f));
    return toScreen * glm::inverse(canvasWorld) * transform().localToWorldMatrix();
}

namespace {
Rect bounds(const std::array<glm::vec3, 4>& corners, const glm::mat4& m) {
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const auto& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}
}  // namespace

std::optional<Rect> RectTransform::screenRect() const {
    const auto m = localToScreenMatrix();
    if (!m) return std::nullopt;
    return bounds(localCorners(), *m);
}

std::optional<Rect> RectTransform::canvasRect() const {
    const auto m = localToScreenMatrix();
    if (!m) return std::nullopt;
    const Rect px = bounds(localCorners(), *m);
    const Canvas* root = rootCanvas();
    return Rect::fromMinMax(root->screenToCanvas(px.min()), root->screenToCanvas(px.max()));
}

std::optional<glm::vec2> RectTransform::screenPointToLocal(glm::vec2 sp) const {
    const auto m = localToScreenMatrix();
    if (!m) return std::nullopt;
    const float a = (*m)[0][0], b = (*m)[0][1], c = (*m)[1][0], d = (*m)[1][1];
    const float det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-9f) return std::nullopt;
    const float x = sp.x - (*m)[3][0], y = sp.y - (*m)[3][1];
    return glm::vec2((d * x - c * y) / det, (-b * x + a * y) / det);
}

bool RectTransform::containsScreenPoint(glm::vec2 sp) const {
    const auto local = screenPointToLocal(sp);
    return local && rect().contains(*local);
}

}  // namespace platform
