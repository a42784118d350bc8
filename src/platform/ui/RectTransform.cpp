/*
 * Computes UI rectangles from anchors, pivot and size, and maps them between object, canvas and
 * screen space. Nearly all queries and setters go through resolve(), which walks from the
 * outermost canvas down to this object and passes each rectangle to the next level as its parent.
 * The anchored position and the Transform's position describe the same thing, so setters first
 * take in the Transform, then change a field, then write the layout back. Screen queries share
 * screenMapping() and differ only in what they do with its matrix and rectangle.
 */
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ExactComponent.h"

namespace platform {
namespace {

bool finite(glm::vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Returns true when the value must be dropped, so setters can leave before touching any state.
bool refuse(glm::vec2 v, const char* what) {
    if (finite(v)) return false;
    log::warnf("RectTransform: non-finite {} refused", what);
    return true;
}

}  // namespace

RectTransform::Resolved RectTransform::resolve(bool apply, bool placeCanvas) const {
    // Main thread only, like the rest of the scene; the scratch list saves an allocation per query.
    thread_local std::vector<Transform*> up;
    // The list keeps its contents between calls, so it must be emptied before the chain is
    // gathered, this object first and the topmost ancestor last.
    up.clear();
    for (Transform* t = &transform(); t; t = t->parent()) up.push_back(t);

    Resolved r;
    std::size_t start = up.size();  // levels below this index are laid out
    // The search runs from the topmost ancestor down, so the first canvas found is the outermost
    // and nested ones are passed over.
    for (std::size_t i = up.size(); i-- > 0;)
        if (Canvas* c = exactComponent<Canvas>(up[i]->gameObject())) {
            r.root = c;
            start = i;
            break;
        }
    Rect parent;
    if (r.root) {
        if (placeCanvas) r.root->placeOnScreen();
        parent = r.root->rect();
        // The root canvas sits on this object, so the canvas sets the rectangle and no anchors or
        // Transform writes apply.
        if (start == 0) {
            r.driven = true;
            r.self = parent;
            return r;
        }
    }
    // Starts just below the root canvas, or at the topmost ancestor when there is none; in that
    // case the first parent is an empty rectangle.
    for (std::size_t i = start; i-- > 0;) {
        const RectTransform* rt = i == 0 ? this : exactComponent<RectTransform>(up[i]->gameObject());
        if (!rt) {
            parent = Rect{};  // a plain object in between: its children lay out in an empty rectangle
            continue;
        }
        // Must be kept before the next line replaces it with this object's own rectangle.
        if (i == 0) r.parent = parent;
        parent = rt->layoutIn(parent, apply);
    }
    r.self = parent;
    return r;
}

// The returned rectangle has the pivot at its origin, so it depends on size but not on position,
// and is the same with or without `apply`. For a parent 200 wide, anchors 0 to 1, sizeDelta -20
// and pivot 0.5, the width is 200 - 20 = 180 and x is -90.
Rect RectTransform::layoutIn(const Rect& parent, bool apply) const {
    const glm::vec2 size = (m_anchorMax - m_anchorMin) * parent.size() + m_sizeDelta;
    if (apply) {
        // An outside move has to be taken in before the position is written, or the write below
        // would erase it.
        syncFromTransform(parent);
        const glm::vec2 at = anchorReference(parent) + m_anchoredPosition;
        Transform& t = transform();
        t.setLocalPosition({at.x, at.y, t.localPosition().z});
        // Remembered so that the next sync can tell this write from a move made elsewhere.
        m_written = at;
    }
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

// The point between the anchors picked out by the pivot: with a parent from x = -100 to 100,
// anchors 0 and 0.5 and pivot 0.5, it is -100 + 200 * 0.25 = -50.
glm::vec2 RectTransform::anchorReference(const Rect& parent) const {
    return parent.min() + parent.size() * (m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot);
}

void RectTransform::syncFromTransform(const Rect& parent) const {
    const glm::vec2 local(transform().localPosition());
    // Before the first write there is nothing to compare with, so the Transform's current position
    // is adopted as it stands.
    if (!m_written || local != *m_written) {
        m_anchoredPosition = local - anchorReference(parent);
        m_written = local;
    }
}

void RectTransform::syncFromTransform() const {
    const Resolved r = resolve(false);
    // A root canvas object has no parent rectangle to measure from, so its anchored position is
    // left alone.
    if (!r.driven) syncFromTransform(r.parent);
}

void RectTransform::applyLayout() const { resolve(true, true); }

Rect RectTransform::rect() const { return resolve(false).self; }

glm::vec2 RectTransform::anchoredPosition() const {
    syncFromTransform();
    return m_anchoredPosition;
}

// Only sizeDelta enters here, since the anchors' span is already covered by measuring from the
// anchors. At position 0, sizeDelta 100 and pivot 0.5, the offsets are -50 and 50.
glm::vec2 RectTransform::offsetMin() const { return anchoredPosition() - m_sizeDelta * m_pivot; }
glm::vec2 RectTransform::offsetMax() const { return anchoredPosition() + m_sizeDelta * (glm::vec2(1.0f) - m_pivot); }

// Every change first takes in an outside move of the Transform, then writes the new layout.
void RectTransform::setAnchorMin(glm::vec2 a) {
    if (refuse(a, "anchor")) return;
    syncFromTransform();
    m_anchorMin = a;
    resolve(true);
}

void RectTransform::setAnchorMax(glm::vec2 a) {
    if (refuse(a, "anchor")) return;
    syncFromTransform();
    m_anchorMax = a;
    resolve(true);
}

void RectTransform::setAnchors(glm::vec2 min, glm::vec2 max) {
    // Both values are checked before either is stored, so a refused call changes neither anchor.
    if (refuse(min, "anchor") || refuse(max, "anchor")) return;
    syncFromTransform();
    m_anchorMin = min;
    m_anchorMax = max;
    resolve(true);
}

void RectTransform::setPivot(glm::vec2 p) {
    if (refuse(p, "pivot")) return;
    syncFromTransform();
    // The anchored position keeps its value, so the rectangle shifts around the pivot rather than
    // staying in place.
    m_pivot = p;
    resolve(true);
}

void RectTransform::setSizeDelta(glm::vec2 s) {
    if (refuse(s, "size")) return;
    syncFromTransform();
    m_sizeDelta = s;
    resolve(true);
}

void RectTransform::setAnchoredPosition(glm::vec2 p) {
    if (refuse(p, "anchored position")) return;
    // Without this, an outside move still pending would be taken in by the layout below and
    // overwrite the new position.
    syncFromTransform();
    m_anchoredPosition = p;
    resolve(true);
}

void RectTransform::setOffsetMin(glm::vec2 o) {
    if (refuse(o, "offset")) return;
    syncFromTransform();
    // Moves the lower-left corner and keeps the upper-right one. With position 0, sizeDelta 100
    // and pivot 0.5, the offset is -50; asking for -70 gives shift -20, sizeDelta 120 and position
    // -10, and the other offset stays at -10 + 60 = 50.
    const glm::vec2 shift = o - (m_anchoredPosition - m_sizeDelta * m_pivot);
    m_sizeDelta -= shift;
    m_anchoredPosition += shift * (glm::vec2(1.0f) - m_pivot);
    resolve(true);
}

void RectTransform::setOffsetMax(glm::vec2 o) {
    if (refuse(o, "offset")) return;
    syncFromTransform();
    // The mirror case: the lower-left corner stays. From the same start, asking for 70 gives shift
    // 20, sizeDelta 120 and position 10, so the lower offset is still 10 - 60 = -50.
    const glm::vec2 shift = o - (m_anchoredPosition + m_sizeDelta * (glm::vec2(1.0f) - m_pivot));
    m_sizeDelta += shift;
    m_anchoredPosition += shift * m_pivot;
    resolve(true);
}

void RectTransform::setSize(glm::vec2 size) {
    if (refuse(size, "size")) return;
    // For a parent 200 wide and anchors spanning half of it, a size of 150 becomes sizeDelta 50. A
    // later change of the parent's size still changes the result unless the anchors coincide.
    setSizeDelta(size - (m_anchorMax - m_anchorMin) * resolve(false).parent.size());
}

std::array<glm::vec3, 4> RectTransform::localCorners() const {
    const Rect r = rect();
    return {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y + r.height, 0.0f),
            glm::vec3(r.x + r.width, r.y, 0.0f)};
}

std::array<glm::vec3, 4> RectTransform::worldCorners() const {
    // The layout must be written before the matrix is read, because the matrix is built from the
    // Transforms.
    const Rect r = resolve(true, true).self;
    const glm::mat4 m = transform().localToWorldMatrix();
    std::array<glm::vec3, 4> corners = {glm::vec3(r.x, r.y, 0.0f), glm::vec3(r.x, r.y + r.height, 0.0f),
                                        glm::vec3(r.x + r.width, r.y + r.height, 0.0f), glm::vec3(r.x + r.width, r.y, 0.0f)};
    for (auto& c : corners) c = glm::vec3(m * glm::vec4(c, 1.0f));
    return corners;
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = exactComponent<Canvas>(t->gameObject())) return c;
    return nullptr;
}

Canvas* RectTransform::rootCanvas() const {
    Canvas* c = canvas();
    return c ? &c->rootCanvas() : nullptr;
}

// The matrix goes from object space to world, then into the root canvas's own space, then to
// pixels. Undoing the canvas's world matrix makes the result independent of where the canvas
// object currently stands.
std::optional<std::pair<glm::mat4, Rect>> RectTransform::screenMapping() const {
    const Resolved r = resolve(true);
    if (!r.root) return std::nullopt;
    const glm::mat4 canvasWorld = r.root->transform().localToWorldMatrix();
    // A canvas scaled to nearly zero cannot be inverted, so there is no mapping.
    if (std::abs(glm::determinant(canvasWorld)) < 1e-12f) return std::nullopt;
    const glm::vec2 centre = r.root->canvasToScreen({0.0f, 0.0f});
    const float s = r.root->scaleFactor();
    // Scaling acts on the point first and the move to the canvas centre second, so the centre
    // itself is not scaled.
    glm::mat4 toScreen = glm::translate(glm::mat4(1.0f), glm::vec3(centre, 0.0f));
    toScreen = glm::scale(toScreen, glm::vec3(s, s, 1.0f));
    return std::pair{toScreen * glm::inverse(canvasWorld) * transform().localToWorldMatrix(), r.self};
}

std::optional<glm::mat4> RectTransform::localToScreenMatrix() const {
    const auto m = screenMapping();
    if (!m) return std::nullopt;
    return m->first;
}

namespace {

// Axis-aligned bounds, so a rotated rectangle gets a box larger than itself. Starting from
// reversed infinities lets the first corner set both limits.
Rect bounds(const Rect& r, const glm::mat4& m) {
    const glm::vec2 corners[4] = {{r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    glm::vec2 lo(INFINITY), hi(-INFINITY);
    for (const auto& c : corners) {
        const glm::vec2 p(m * glm::vec4(c, 0.0f, 1.0f));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    return Rect::fromMinMax(lo, hi);
}

// Solves the x and y part of the matrix by its 2x2 inverse after removing the translation; glm
// indexes columns first. A determinant near zero means the axes collapse onto a line.
std::optional<glm::vec2> invert(const glm::mat4& m, glm::vec2 sp) {
    const float a = m[0][0], b = m[0][1], c = m[1][0], d = m[1][1];
    const float det = a * d - b * c;
    if (!std::isfinite(det) || std::abs(det) < 1e-9f) return std::nullopt;
    const float x = sp.x - m[3][0], y = sp.y - m[3][1];
    return glm::vec2((d * x - c * y) / det, (-b * x + a * y) / det);
}

}  // namespace

std::optional<Rect> RectTransform::screenRect() const {
    const auto m = screenMapping();
    if (!m) return std::nullopt;
    return bounds(m->second, m->first);
}

std::optional<Rect> RectTransform::canvasRect() const {
    const auto m = screenMapping();
    if (!m) return std::nullopt;
    const Rect px = bounds(m->second, m->first);
    // Not null here: a mapping exists only when a canvas was found on this same chain.
    const Canvas* root = rootCanvas();
    return Rect::fromMinMax(root->screenToCanvas(px.min()), root->screenToCanvas(px.max()));
}

std::optional<glm::vec2> RectTransform::screenPointToLocal(glm::vec2 sp) const {
    const auto m = screenMapping();
    if (!m) return std::nullopt;
    return invert(m->first, sp);
}

bool RectTransform::containsScreenPoint(glm::vec2 sp) const {
    const auto m = screenMapping();
    if (!m) return false;
    // Testing in object space keeps the answer exact for rotated rectangles, where the screen
    // bounds would take in extra corners.
    const auto local = invert(m->first, sp);
    return local && m->second.contains(*local);
}

}  // namespace platform
