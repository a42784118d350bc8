#pragma once
// Lays the children of its object out in rows of cells, left to right and top to bottom, from
// the rectangle's top edge; the rectangle grows downwards to hold every row. Inactive children
// and children pending destruction take no place. Runs each frame after the updates, and
// whenever layout() is called (a builder that needs the positions at once).

#include <glm/glm.hpp>

#include "platform/core/Component.h"

namespace platform {

class GridLayoutGroup final : public ComponentOf<GridLayoutGroup> {
public:
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    // Padding inside the rectangle: left, right, top, bottom.
    glm::vec4 padding{0.0f};
    // Cells per row; 0 fits as many as the width holds (at least one).
    int constraintCount = 0;
    // Grow the rectangle's height to the rows (its top edge stays put).
    bool fitHeight = true;

    void layout();
    // Cells per row for the rectangle's current width.
    int columns() const;
    // Height the rows need, padding included.
    float preferredHeight() const;

    void lateUpdate() override { layout(); }

private:
    int placedCount() const;
};

}  // namespace platform
