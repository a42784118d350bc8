#pragma once
// The rectangle of a UI object, laid out in its parent's rectangle (the parent object's
// RectTransform, or the canvas). Anchors (0..1 of the parent) fix the corners the rectangle
// follows; the size is the anchors' span plus sizeDelta; the pivot (0..1 of the rectangle) is
// the point the anchored position places, relative to the anchors' reference point.
// The object's Transform holds the result: the pivot sits at the Transform's local x and y
// (z is left alone), and rotation and scale come from the Transform as for any object. A move
// of the Transform from outside (a tween) is taken as a new anchored position.

#include <array>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/render/Rect.h"

namespace platform {

class Canvas;

class RectTransform final : public ComponentOf<RectTransform> {
public:
    glm::vec2 anchorMin() const { return m_anchorMin; }
    glm::vec2 anchorMax() const { return m_anchorMax; }
    glm::vec2 pivot() const { return m_pivot; }
    glm::vec2 sizeDelta() const { return m_sizeDelta; }
    glm::vec2 anchoredPosition() const;
    // Offsets of the rectangle's lower-left and upper-right corners from their anchors.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    // Non-finite values are refused with a warning.
    void setAnchorMin(glm::vec2 a);
    void setAnchorMax(glm::vec2 a);
    void setAnchors(glm::vec2 min, glm::vec2 max);
    void setPivot(glm::vec2 p);
    void setSizeDelta(glm::vec2 s);
    void setAnchoredPosition(glm::vec2 p);
    void setOffsetMin(glm::vec2 o);
    void setOffsetMax(glm::vec2 o);
    // Fixed size with the anchors kept (sizeDelta = size - anchors' span).
    void setSize(glm::vec2 size);

    // The rectangle in the object's own space (the pivot at the origin).
    Rect rect() const;
    // Corners in order lower-left, upper-left, upper-right, lower-right.
    std::array<glm::vec3, 4> localCorners() const;
    std::array<glm::vec3, 4> worldCorners() const;

    // The canvas this rectangle lays out on (the nearest one above or on its object), and the
    // outermost canvas of that tree, which maps it to the screen. Null when not under one.
    Canvas* canvas() const;
    Canvas* rootCanvas() const;

    // Where the rectangle lies: the bounds of its four corners in root-canvas space or in
    // screen pixels. Nothing when not under a canvas.
    std::optional<Rect> canvasRect() const;
    std::optional<Rect> screenRect() const;
    // Object space -> screen pixels (z dropped). Nothing when not under a canvas.
    std::optional<glm::mat4> localToScreenMatrix() const;
    // A screen point in the object's space; nothing when not under a canvas or when the
    // rectangle is squashed flat (a zero scale), where no point maps back.
    std::optional<glm::vec2> screenPointToLocal(glm::vec2 screenPoint) const;
    bool containsScreenPoint(glm::vec2 screenPoint) const;

    // Brings the Transforms of this object and its parents up to date with the layout and puts
    // the root canvas's object on the screen. The queries above lay out as they go.
    void applyLayout() const;

private:
    // The layout along the chain from the outermost canvas down to this object, in one walk.
    struct Resolved {
        Canvas* root = nullptr;  // the outermost canvas above or on this object
        Rect parent;             // the parent's rectangle in the parent's space
        Rect self;               // this rectangle in its own space
        bool driven = false;     // this object is the root canvas: its rectangle is the canvas
    };
    // With `apply`, each rectangle's position is written to its Transform on the way down, and
    // with `placeCanvas` the root canvas's object is put on the screen (world = pixels) first.
    // Screen mappings do not need the latter: they are taken relative to the canvas object.
    Resolved resolve(bool apply, bool placeCanvas = false) const;
    Rect layoutIn(const Rect& parent, bool apply) const;
    glm::vec2 anchorReference(const Rect& parent) const;
    void syncFromTransform(const Rect& parent) const;
    void syncFromTransform() const;
    // The screen mapping and the rectangle, found together.
    std::optional<std::pair<glm::mat4, Rect>> screenMapping() const;

    glm::vec2 m_anchorMin{0.5f};
    glm::vec2 m_anchorMax{0.5f};
    glm::vec2 m_pivot{0.5f};
    glm::vec2 m_sizeDelta{100.0f, 100.0f};
    mutable glm::vec2 m_anchoredPosition{0.0f};
    // The Transform position this component last wrote; any other value was set from outside.
    mutable std::optional<glm::vec2> m_written;
};

}  // namespace platform
