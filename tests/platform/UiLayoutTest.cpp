// Rectangles from anchors, pivots and sizes, through the canvas scaling, at several screens.

#include <cmath>

#include <gtest/gtest.h>

#include "platform/input/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace {

using platform::Canvas;
using platform::Rect;
using platform::RectTransform;

// The values passed to the RectTransform setters, in canvas units, before any scaling to the
// screen.
struct Layout {
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
};

// One screen size and the rectangle expected there, in pixels from the lower-left corner. A match
// of 0 scales by the width and 1 by the height.
struct ScreenCase {
    int width, height;
    float match;
    Rect expected;
};

// One layout checked at several screens. Tests that need only the layout leave the list of screens
// empty and pass the case straight to build().
struct LayoutCase {
    const char* name;
    Layout layout;
    bool insideInsetPanel;  // under a panel stretched to the canvas less 20 units each side
    std::vector<ScreenCase> screens;
};

class UiLayout : public testing_support::TestWorld {
protected:
    // Makes a canvas, an optional inset panel and one element with the given layout, and returns
    // the element. The canvas comes back through canvasOut so that the caller can change its
    // settings or destroy the whole tree.
    RectTransform* build(const LayoutCase& c, Canvas*& canvasOut) {
        auto* canvasObj = world.createObject("Canvas");
        canvasOut = canvasObj->addComponent<Canvas>();
        canvasObj->addComponent<RectTransform>();
        platform::GameObject* parent = canvasObj;
        if (c.insideInsetPanel) {
            parent = canvasObj->createChild("Panel");
            auto* p = parent->addComponent<RectTransform>();
            // Stretched anchors with offsets of 20 and -20 leave a 680 by 1240 panel on a 720 by
            // 1280 canvas, so an element inside it is laid out against the panel and not the
            // canvas.
            p->setAnchors({0, 0}, {1, 1});
            p->setOffsetMin({20, 20});
            p->setOffsetMax({-20, -20});
        }
        auto* rt = parent->createChild("Element")->addComponent<RectTransform>();
        rt->setAnchors(c.layout.anchorMin, c.layout.anchorMax);
        rt->setPivot(c.layout.pivot);
        rt->setSizeDelta(c.layout.sizeDelta);
        rt->setAnchoredPosition(c.layout.anchoredPosition);
        return rt;
    }
};

// The small tolerance absorbs float rounding from the scaling. The text in where names the case,
// since many cases share these four lines.
void expectRect(const Rect& got, const Rect& want, const std::string& where) {
    EXPECT_NEAR(got.x, want.x, 1e-3) << where;
    EXPECT_NEAR(got.y, want.y, 1e-3) << where;
    EXPECT_NEAR(got.width, want.width, 1e-3) << where;
    EXPECT_NEAR(got.height, want.height, 1e-3) << where;
}

// Take the top-right case at 1440x1280 matching the width. The scale is 2, so the canvas is 720 by
// 640 units and the pivot lands at (710, 620). The rectangle starts at (610, 570), which is (1220,
// 1140) in pixels. Matching the height, the scale is 1, the canvas 1440 by 1280 units, and the
// corner (1330, 1210).
TEST_F(UiLayout, ScreenRectanglesFollowAnchorsPivotsAndTheScreen) {
    // Reference resolution 720x1280; 1080x1920 scales by 1.5; 1440x1280 by 2 matching the
    // width and by 1 matching the height.
    const std::vector<LayoutCase> cases = {
        {"centred",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}},
         false,
         {{720, 1280, 0, {310, 615, 100, 50}}, {1080, 1920, 0, {465, 922.5f, 150, 75}}, {1440, 1280, 0, {620, 590, 200, 100}}}},
        {"top-right corner, pivot at its corner",
         {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}},
         false,
         {{720, 1280, 0, {610, 1210, 100, 50}},
          {1080, 1920, 0, {915, 1815, 150, 75}},
          {1440, 1280, 0, {1220, 1140, 200, 100}},
          {1440, 1280, 1, {1330, 1210, 100, 50}}}},
        {"bar stretched along the bottom",
         {{0, 0}, {1, 0}, {0.5f, 0}, {-20, 80}, {0, 10}},
         false,
         {{720, 1280, 0, {10, 10, 700, 80}}, {1080, 1920, 0, {15, 15, 1050, 120}}, {1440, 1280, 1, {10, 10, 1420, 80}}}},
        {"off-centre pivot on centre anchors",
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0.25f}, {80, 40}, {30, 0}},
         false,
         {{720, 1280, 0, {390, 630, 80, 40}}, {1080, 1920, 0, {585, 945, 120, 60}}}},
        {"top-left of an inset panel",
         {{0, 1}, {0, 1}, {0, 1}, {50, 50}, {5, -5}},
         true,
         {{720, 1280, 0, {25, 1205, 50, 50}}, {1080, 1920, 0, {37.5f, 1807.5f, 75, 75}}}},
        {"filling an inset panel",
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}},
         true,
         {{720, 1280, 0, {20, 20, 680, 1240}}, {1080, 1920, 0, {30, 30, 1020, 1860}}}},
    };
    for (const auto& c : cases) {
        Canvas* canvas = nullptr;
        RectTransform* rt = build(c, canvas);
        // Built once; the screen then changes under it, as a window resize would.
        for (const auto& s : c.screens) {
            world.service<platform::Screen>().setSize(s.width, s.height);
            canvas->setMatchWidthOrHeight(s.match);
            // No frame runs after the resize, so the query itself has to bring the layout up to
            // date with the new screen and match value.
            const auto got = rt->screenRect();
            const std::string where = std::string(c.name) + " at " + std::to_string(s.width) + "x" + std::to_string(s.height) +
                                      " match " + std::to_string(s.match);
            ASSERT_TRUE(got.has_value()) << where;
            expectRect(*got, s.expected, where);
            // A new screen may move the rectangle but must not alter the anchored position, which
            // is the input of the layout and not its result.
            EXPECT_NEAR(rt->anchoredPosition().x, c.layout.anchoredPosition.x, 1e-3) << where;
            EXPECT_NEAR(rt->anchoredPosition().y, c.layout.anchoredPosition.y, 1e-3) << where;
        }
        // Destroying the canvas object takes the panel and element with it, so the next case
        // starts without this canvas.
        world.destroyImmediate(&canvas->gameObject());
    }
}

// Writes to the Transform have to flow back into the anchored position. Otherwise the next layout
// would undo what an animation did.
TEST_F(UiLayout, AMoveOfTheTransformIsTakenAsTheNewAnchoredPosition) {
    Canvas* canvas = nullptr;
    RectTransform* rt = build({"corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, false, {}}, canvas);
    platform::Transform& t = rt->transform();
    // A tween moves the Transform directly.
    t.setLocalPosition(t.localPosition() + glm::vec3(30, -40, 0));
    // From (-10, -20), a move of (30, -40) gives (20, -60).
    EXPECT_NEAR(rt->anchoredPosition().x, 20, 1e-4);
    EXPECT_NEAR(rt->anchoredPosition().y, -60, 1e-4);
    // The top-right pivot is now at (720 + 20, 1280 - 60) = (740, 1220). Taking off the size of
    // 100 by 50 leaves the corner at (640, 1170), partly past the right edge, and it is not
    // clamped to the screen.
    expectRect(*rt->screenRect(), {640, 1170, 100, 50}, "moved");
    // The moved position is kept relative to the anchors when the screen changes.
    world.service<platform::Screen>().setSize(1080, 1920);
    // At scale 1.5 the pivot is at (1110, 1830), and a size of 150 by 75 puts the corner at (960,
    // 1755).
    expectRect(*rt->screenRect(), {960, 1755, 150, 75}, "moved, then resized");
    // Changing the size keeps the pivot where it is.
    rt->setSizeDelta({60, 60});
    EXPECT_NEAR(rt->anchoredPosition().x, 20, 1e-4);
    // The pivot stays at (1110, 1830) while the size becomes 60 units, or 90 pixels, so only the
    // lower-left corner moves, to (1020, 1740).
    expectRect(*rt->screenRect(), {1020, 1740, 90, 90}, "resized element");
}

TEST_F(UiLayout, ScaleAndRotationOfTheHierarchyShapeTheScreenRectangle) {
    Canvas* canvas = nullptr;
    RectTransform* rt = build({"centred", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {100, 50}, {0, 0}}, true, {}}, canvas);
    // The inset panel that build() put between the canvas and the element. Scaling it shows that a
    // parent's transform shapes the child's rectangle.
    platform::Transform& panel = *rt->transform().parent();

    panel.setLocalScale({0.5f, 0.5f, 1});
    // The panel shares its centre (360, 640) with the element, so scaling shrinks the element to
    // 50 by 25 about that same point.
    expectRect(*rt->screenRect(), {335, 627.5f, 50, 25}, "half scale");
    EXPECT_TRUE(rt->containsScreenPoint({360, 640}));
    EXPECT_FALSE(rt->containsScreenPoint({390, 640}));  // inside at full scale, outside at half

    // Restored first, so that the turn is measured on the element at full size.
    panel.setLocalScale({1, 1, 1});
    rt->transform().setLocalEulerAngles({0, 0, 90});
    // The rectangle encloses the turned element: 100 by 50 becomes 50 by 100 about the unchanged
    // centre.
    expectRect(*rt->screenRect(), {335, 590, 50, 100}, "quarter turn");
    EXPECT_TRUE(rt->containsScreenPoint({360, 680}));
    // This point was inside before the turn, when the element reached x 410. Now it ends at 385.
    EXPECT_FALSE(rt->containsScreenPoint({400, 640}));

    // A popup scaled to nothing covers no point at all.
    panel.setLocalScale({0, 0, 0});
    // A zero scale cannot be inverted, so there is no local point to return, and the result is
    // empty instead of holding infinities.
    EXPECT_FALSE(rt->screenPointToLocal({360, 640}).has_value());
    EXPECT_FALSE(rt->containsScreenPoint({360, 640}));
}

TEST_F(UiLayout, WorldCornersUnderAnOverlayCanvasAreScreenPixels) {
    world.service<platform::Screen>().setSize(1080, 1920);
    Canvas* canvas = nullptr;
    RectTransform* rt = build({"corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, false, {}}, canvas);
    // The canvas sits under a moved scene root; its own placement still maps to the screen.
    auto* sceneRoot = world.createObject("Scene");
    sceneRoot->transform().setLocalPosition({5, 7, 9});
    // The scene root's offset of (5, 7, 9) must not leak into the corners. If it did, each one
    // below would be off by 5 and 7.
    canvas->transform().setParent(&sceneRoot->transform(), false);
    const auto corners = rt->worldCorners();
    // The order is lower-left, upper-left, upper-right, lower-right. At scale 1.5 the pivot (710,
    // 1260) lands at (1065, 1890), which is the third corner.
    const glm::vec2 expected[4] = {{915, 1815}, {915, 1890}, {1065, 1890}, {1065, 1815}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(corners[i].x, expected[i].x, 1e-3) << "corner " << i;
        EXPECT_NEAR(corners[i].y, expected[i].y, 1e-3) << "corner " << i;
    }
    const auto canvasRect = rt->canvasRect();
    ASSERT_TRUE(canvasRect.has_value());
    // Canvas space is measured in units from the canvas centre and is free of the screen scale:
    // 610 - 360 = 250 and 1210 - 640 = 570, with the size still 100 by 50.
    expectRect(*canvasRect, {250, 570, 100, 50}, "canvas space");
}

// Expand takes the smaller of width / 720 and height / 1280 as its scale. At 1280x720 that is
// 0.5625, so the reference becomes 405 by 720 pixels and the 875 left over are split evenly, which
// puts its left edge at 437.5.
TEST_F(UiLayout, ExpandFitsTheWholeReferenceInAnyScreenAndReachesPastItOnTheLongerSide) {
    // A 720x1280 panel at the centre (a safe area) and a corner element inside it.
    auto* canvasObj = world.createObject("Canvas");
    auto* canvas = canvasObj->addComponent<Canvas>();
    canvas->setScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    auto* safe = canvasObj->createChild("Safe")->addComponent<RectTransform>();
    // Fixed at the reference size and not stretched, so it keeps its shape while the canvas around
    // it grows past it.
    safe->setSizeDelta({720, 1280});
    auto* corner = safe->gameObject().createChild("Corner")->addComponent<RectTransform>();
    corner->setAnchors({1, 1}, {1, 1});
    corner->setPivot({1, 1});
    corner->setSizeDelta({100, 50});
    struct Case {
        int width, height;
        float scale;
        Rect safe;
    };
    const Case cases[] = {
        {720, 1280, 1.0f, {0, 0, 720, 1280}},
        {1080, 1920, 1.5f, {0, 0, 1080, 1920}},
        {1280, 720, 0.5625f, {437.5f, 0, 405, 720}},  // landscape: bars left and right
        {480, 640, 0.5f, {60, 0, 360, 640}},          // wider than the reference
        {720, 1600, 1.0f, {0, 160, 720, 1280}},       // taller than the reference
        {3840, 2160, 1.6875f, {1312.5f, 0, 1215, 2160}},
    };
    for (const Case& c : cases) {
        world.service<platform::Screen>().setSize(c.width, c.height);
        const std::string where = std::to_string(c.width) + "x" + std::to_string(c.height);
        EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-5) << where;
        // The canvas itself is not cut down to the reference: at 1280x720 it is about 2275.6 units
        // wide. Dividing by small scales grows the rounding error, hence the wider tolerance.
        EXPECT_NEAR(canvas->size().x, c.width / c.scale, 1e-2) << where << ": the canvas fills the screen";
        EXPECT_NEAR(canvas->size().y, c.height / c.scale, 1e-2) << where;
        expectRect(*safe->screenRect(), c.safe, where + " safe area");
        const Rect r = *corner->screenRect();
        // The element has to follow the safe area's corner and not the screen's. At 1280x720 its
        // lower-left corner is at 437.5 + 405 - 56.25 = 786.25 across.
        expectRect(
            r, {c.safe.x + c.safe.width - 100 * c.scale, c.safe.y + c.safe.height - 50 * c.scale, 100 * c.scale, 50 * c.scale},
            where + " corner of the safe area");
    }
}

TEST_F(UiLayout, RelayoutAfterAResizePutsTheCanvasAndEveryTransformWhereTheNewScreenWantsThem) {
    Canvas* canvas = nullptr;
    RectTransform* rt = build({"corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, false, {}}, canvas);
    canvas->setScreenMatchMode(Canvas::ScreenMatchMode::Expand);
    // Called for its effect alone. It fills the Transforms with values for the old screen, so the
    // checks below fail if relayout() leaves them as they were.
    rt->worldCorners();  // laid out for 720x1280
    world.service<platform::Screen>().setSize(1440, 1280);
    Canvas::relayout(world);
    // Read from the Transforms, without a layout query in between.
    EXPECT_NEAR(canvas->transform().position().x, 720, 1e-3);
    // Expand picks the smaller of 1440 / 720 and 1280 / 1280, so the scale stays 1 and the canvas
    // becomes 1440 units wide.
    EXPECT_NEAR(canvas->transform().localScale().x, 1.0f, 1e-5);
    // Local positions count from the parent's centre, so the pivot is at 720 - 10 = 710. On the
    // old screen it was 360 - 10 = 350, which makes stale values easy to tell apart.
    EXPECT_NEAR(rt->transform().localPosition().x, 1440 / 2.0f - 10, 1e-3) << "the corner follows the wider canvas";
    EXPECT_NEAR(rt->transform().localPosition().y, 640 - 20, 1e-3);
}

// Without a canvas above it there is no mapping to the screen. The query returns an empty result
// and the point test returns false, so callers have to check before they use the rectangle.
TEST_F(UiLayout, NothingOutsideACanvasHasAScreenRectangle) {
    auto* loose = world.createObject("Loose")->addComponent<RectTransform>();
    EXPECT_FALSE(loose->screenRect().has_value());
    EXPECT_FALSE(loose->containsScreenPoint({0, 0}));
}

// Each call below carries at least one unusable value, and the whole call has to be dropped,
// including the usable numbers beside it.
TEST_F(UiLayout, NonFiniteLayoutValuesAreRefusedAndTheLayoutStays) {
    Canvas* canvas = nullptr;
    RectTransform* rt = build({"corner", {{1, 1}, {1, 1}, {1, 1}, {100, 50}, {-10, -20}}, false, {}}, canvas);
    const float nan = std::nanf("");
    rt->setAnchors({nan, 0}, {1, 1});
    // Taking over just the x of 0 would shift the rectangle to 710, so the check at the end would
    // notice a half-applied pivot.
    rt->setPivot({0, INFINITY});
    rt->setSizeDelta({nan, nan});
    rt->setAnchoredPosition({0, nan});
    rt->setOffsetMin({nan, 0});
    // A width of 0 is finite but would mean dividing by zero when the scale is worked out, so it
    // is refused as well.
    canvas->setReferenceResolution({0, 1280});
    // The same rectangle as for the untouched corner layout at 720x1280, read after all the
    // refused calls.
    expectRect(*rt->screenRect(), {610, 1210, 100, 50}, "after refused values");
    EXPECT_TRUE(logged(platform::log::Level::Warn, "RectTransform: non-finite anchor refused"));
    EXPECT_TRUE(logged(platform::log::Level::Warn, "reference resolution"));
}

}  // namespace
