/*
 * Computes cell positions from the rectangle and writes them to the children. layout() first fits
 * the height to preferredHeight(), then reads the rectangle again and places each child by its
 * running index. Setters are skipped when the value already matches, so a settled grid writes
 * nothing.
 */
#include "platform/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform {
namespace {

// Uses the child's own active flag, so a grid under an inactive parent still counts its children.
bool takesPlace(const GameObject& o) { return o.activeSelf() && !o.destroyPending() && o.getComponent<RectTransform>(); }

}  // namespace

int GridLayoutGroup::placedCount() const {
    int n = 0;
    for (Transform* c : transform().children())
        if (takesPlace(c->gameObject())) ++n;
    return n;
}

int GridLayoutGroup::columns() const {
    if (constraintCount > 0) return constraintCount;
    const auto* rt = gameObject().getComponent<RectTransform>();
    const float width = rt ? rt->rect().width - padding.x - padding.y : cellSize.x;
    const float step = cellSize.x + spacing.x;
    if (!(step > 0.0f)) return 1;
    // The last cell has no gap after it, so one spacing is added to the width. For width 320,
    // cells of 100 and spacing 10, 330 / 110 gives 3 columns.
    return std::max(1, static_cast<int>(std::floor((width + spacing.x) / step)));
}

float GridLayoutGroup::preferredHeight() const {
    const int n = placedCount();
    const int cols = columns();
    // Rounds up: 7 cells in 3 columns need 9 / 3 = 3 rows.
    const int rows = (n + cols - 1) / cols;
    const float body = rows > 0 ? rows * cellSize.y + (rows - 1) * spacing.y : 0.0f;
    return padding.z + body + padding.w;
}

void GridLayoutGroup::layout() {
    auto* rt = gameObject().getComponent<RectTransform>();
    if (!rt) return;
    if (fitHeight) {
        const float span = (rt->anchorMax().y - rt->anchorMin().y);
        // Keep the top edge: grow from a pivot on the top.
        if (rt->pivot().y != 1.0f) rt->setPivot({rt->pivot().x, 1.0f});
        const float want = preferredHeight();
        // sizeDelta is the height itself only when both vertical anchors coincide; a stretched
        // rectangle is left alone.
        if (span == 0.0f && rt->sizeDelta().y != want) rt->setSizeDelta({rt->sizeDelta().x, want});
    }
    const Rect r = rt->rect();
    const int cols = columns();
    // Centre the rows' block across the width.
    const float blockW = cols * cellSize.x + (cols - 1) * spacing.x;
    // A block wider than the rectangle starts at the left padding instead of moving further left.
    const float left = r.x + padding.x + std::max(0.0f, (r.width - padding.x - padding.y - blockW) * 0.5f);
    const float top = r.y + r.height - padding.z;
    int i = 0;
    for (Transform* c : transform().children()) {
        GameObject& cell = c->gameObject();
        if (!takesPlace(cell)) continue;
        auto* crt = cell.getComponent<RectTransform>();
        const int row = i / cols, col = i % cols;
        // Counts placed children only, so skipped ones leave no gap. With 3 columns, index 4 is
        // row 1, column 1.
        ++i;
        // Cells are placed by their centre, in the grid's own space.
        if (crt->anchorMin() != glm::vec2(0.5f) || crt->anchorMax() != glm::vec2(0.5f))
            crt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        if (crt->sizeDelta() != cellSize) crt->setSizeDelta(cellSize);
        const glm::vec2 centre{left + col * (cellSize.x + spacing.x) + cellSize.x * 0.5f,
                               top - row * (cellSize.y + spacing.y) - cellSize.y * 0.5f};
        // Moves from the cell's centre to its pivot: pivot (0, 1) in a 100 by 100 cell gives (-50,
        // 50).
        const glm::vec2 pivotShift = (crt->pivot() - glm::vec2(0.5f)) * cellSize;
        // Anchored position is measured from the parent's centre (both anchors at 0.5).
        const glm::vec2 parentCentre{r.x + r.width * 0.5f, r.y + r.height * 0.5f};
        const glm::vec2 at = centre + pivotShift - parentCentre;
        if (crt->anchoredPosition() != at) crt->setAnchoredPosition(at);
    }
}

}  // namespace platform
