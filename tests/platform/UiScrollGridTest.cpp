// The scrolling grid: cells laid out in rows, dragged with the finger, gliding on after a
// release and never leaving their bounds, clipped to the viewport for the pointer.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "support/TestWorld.h"

namespace {

using platform::InputEvent;

// A 400 x 400 viewport at the screen's centre (screen = canvas units) over 40 cells of 100,
// four to a row: ten rows, 1000 high, so the content scrolls by up to 600.
class ScrollGrid : public testing_support::TestWorld {
protected:
    // Builds canvas, viewport, content and cells, in that nesting. The canvas gets no reference
    // resolution, and the tests count one canvas unit as one screen pixel.
    ScrollGrid() {
        world.service<platform::Screen>().setSize(720, 1280);
        platform::GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<platform::Canvas>();
        viewport = canvas->createChild("Viewport");
        auto* vrt = viewport->addComponent<platform::RectTransform>();
        vrt->setSizeDelta({400, 400});
        viewport->addComponent<platform::Image>();
        viewport->addComponent<platform::Mask>();
        scroll = viewport->addComponent<platform::ScrollRect>();
        content = viewport->createChild("Content");
        auto* crt = content->addComponent<platform::RectTransform>();
        // Both anchors sit on the viewport's top edge and span its width, and the pivot is at the
        // top too. Content therefore stays 400 wide, and as the grid makes it higher it grows
        // downward, keeping row 0 at the top while the offset is 0.
        crt->setAnchors({0, 1}, {1, 1});
        crt->setPivot({0.5f, 1.0f});
        crt->setSizeDelta({0, 0});
        grid = content->addComponent<platform::GridLayoutGroup>();
        grid->cellSize = {100, 100};
        grid->constraintCount = 4;
        scroll->setContent(crt);
        for (int i = 0; i < 40; ++i) {
            platform::GameObject* cell = content->createChild("Cell" + std::to_string(i));
            cell->addComponent<platform::RectTransform>();
            cell->addComponent<platform::Image>();
            // The index is captured by value, so each button reports its own cell.
            cell->addComponent<platform::Button>()->onClick().addListener([this, i] { clicks.push_back(i); });
            cells.push_back(cell);
        }
        // Lets one frame pass before a test body runs, since the tests read cell positions and the
        // scroll range straight away.
        frames(1);
    }

    // Dereferences without a check, so the object needs a RectTransform whose screenRect() gives a
    // result. The value goes stale once the content scrolls.
    glm::vec2 centreOf(platform::GameObject* o) { return o->getComponent<platform::RectTransform>()->screenRect()->center(); }
    platform::ScriptedInput& input() { return world.service<platform::Input>().scripted(); }
    // Presses at `from`, moves by `by` in `steps` frames, releases.
    void drag(glm::vec2 from, glm::vec2 by, int steps) {
        input().queue(InputEvent::pointerDown(from));
        frames(1);
        // With `steps` 0 no move is sent, so a zero `by` makes a plain tap: press in one frame,
        // release in the next.
        for (int s = 1; s <= steps; ++s) {
            // The cast keeps the fraction from being an integer division. A `by` of 150 in 10
            // steps moves the pointer 15 per frame, and the last step lands exactly on the release
            // point.
            input().queue(InputEvent::pointerMove(from + by * (static_cast<float>(s) / steps)));
            frames(1);
        }
        input().queue(InputEvent::pointerUp(from + by));
        frames(1);
    }

    // These pointers are borrowed: the objects belong to `world`, and nothing here deletes them.
    platform::GameObject* viewport = nullptr;
    platform::GameObject* content = nullptr;
    platform::ScrollRect* scroll = nullptr;
    platform::GridLayoutGroup* grid = nullptr;
    // Indexed by cell number: cell i stands in row i / 4, column i % 4, while no earlier cell is
    // hidden.
    std::vector<platform::GameObject*> cells;
    // Numbers of the clicked cells, in click order.
    std::vector<int> clicks;
};

TEST_F(ScrollGrid, CellsFillRowsFromTheTopLeftAndTheContentGrowsToHoldThem) {
    // The viewport spans x 160..560, y 440..840 on screen.
    struct Case {
        int cell;
        glm::vec2 centre;
    };
    // Y grows upward, so rows go down from 840. Cell 5 is row 1, column 1: x = 160 + 150 = 310, y
    // = 840 - 150 = 690. Cell 39 is row 9, column 3: x = 160 + 350 = 510, y = 840 - 950 = -110,
    // far below the viewport.
    for (const Case c : {Case{0, {210, 790}}, Case{3, {510, 790}}, Case{5, {310, 690}}, Case{39, {510, -110}}})
        EXPECT_EQ(centreOf(cells[static_cast<std::size_t>(c.cell)]), c.centre) << "cell " << c.cell;
    EXPECT_FLOAT_EQ(content->getComponent<platform::RectTransform>()->rect().height, 1000.0f);
    EXPECT_FLOAT_EQ(scroll->maxScrollOffset(), 600.0f);

    cells[1]->setActive(false);  // a hidden cell takes no place
    frames(1);
    // Cell 2 moves up into the second slot, the place cell 1 held: x = 160 + 150.
    EXPECT_EQ(centreOf(cells[2]), glm::vec2(310, 790));
}

// The press lands on the button of cell 5, so a release that ignored the movement in between would
// add 5 to `clicks`.
TEST_F(ScrollGrid, ADragMovesTheContentWithTheFingerAndClicksNothing) {
    drag(centreOf(cells[5]), {0, 150}, 10);
    EXPECT_TRUE(clicks.empty());
    const float released = scroll->scrollOffset();
    // A lower bound, not an equality: drag() runs a frame after queueing the release, and the
    // glide may already have added to the 150.
    EXPECT_GE(released, 150.0f);
    EXPECT_GT(scroll->velocity(), 0.0f) << "the finger was still moving";
    frames(20);
    EXPECT_GT(scroll->scrollOffset(), released) << "it glides on";
    frames(300);
    // Compared exactly with zero, so the glide has to be ended at some point; a speed that only
    // kept shrinking would not pass.
    EXPECT_EQ(scroll->velocity(), 0.0f) << "and comes to rest";
    EXPECT_LE(scroll->scrollOffset(), 600.0f);
}

TEST_F(ScrollGrid, TheContentNeverLeavesItsBounds) {
    struct Case {
        float dragBy;
        float rest;
    };
    // Dragging down by 300 from the top would ask for a negative offset and must rest at 0;
    // dragging up by 2000 asks for more than the 600 there is. The cases share one scene, so the
    // second starts where the first came to rest.
    for (const Case c : {Case{-300, 0}, Case{2000, 600}}) {
        drag({360, 640}, {0, c.dragBy}, 8);
        frames(120);
        EXPECT_FLOAT_EQ(scroll->scrollOffset(), c.rest) << "drag by " << c.dragBy;
    }
    // Content that shrinks below the offset is brought back inside.
    for (std::size_t i = 8; i < cells.size(); ++i) cells[i]->setActive(false);
    frames(2);
    // Eight cells remain, which is two rows or 200 units. That is less than the 400 of the
    // viewport, so the only offset left is 0, although it was 600 before.
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.0f);
}

TEST_F(ScrollGrid, ATapClicksTheCellAndTheWheelScrolls) {
    drag(centreOf(cells[6]), {0, 0}, 0);
    EXPECT_EQ(clicks, std::vector<int>{6});
    input().queue(InputEvent::scroll({360, 640}, {0, -3}));
    frames(1);
    // A wheel movement of -3 in y raises the offset, by scrollSensitivity for each unit.
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 3 * scroll->scrollSensitivity);
    scroll->setScrollOffset(-50);
    // No frame runs in between, so setScrollOffset() itself has to clamp.
    EXPECT_FLOAT_EQ(scroll->scrollOffset(), 0.0f);
}

TEST_F(ScrollGrid, CellsOutsideTheViewportTakeNoPointer) {
    // Cell 20 lies below the viewport until the content is scrolled up by 400 or more.
    auto& events = world.service<platform::EventSystem>();
    // Row 5, column 0: the centre is at y = 840 - 550 = 290, below the viewport's lower edge at
    // 440.
    const glm::vec2 p = centreOf(cells[20]);
    EXPECT_NE(events.raycastTop(p), cells[20]);
    // Sends a real tap to the same point, so that the click path is checked as well as the
    // raycast.
    input().queue(InputEvent::pointerDown(p));
    frames(1);
    input().queue(InputEvent::pointerUp(p));
    frames(1);
    EXPECT_TRUE(clicks.empty());
    scroll->setScrollOffset(400);
    frames(1);
    // The centre is read again because the cell has moved: 290 + 400 = 690, which is inside
    // 440..840.
    EXPECT_EQ(events.raycastTop(centreOf(cells[20])), cells[20]);
}

}  // namespace
