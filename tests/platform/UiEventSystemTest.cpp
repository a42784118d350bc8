// Pointer input through the event system: which object takes a press, where clicks, drags,
// scrolls and enter/exit go.

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Service.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/EventTrigger.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace platform;

using Trace = std::vector<std::string>;

// Records every pointer event its object receives as "object:event".
class AllEvents final : public ComponentOf<AllEvents>,
                        public PointerEnterHandler,
                        public PointerExitHandler,
                        public PointerDownHandler,
                        public PointerUpHandler,
                        public PointerClickHandler,
                        public BeginDragHandler,
                        public DragHandler,
                        public EndDragHandler,
                        public DropHandler,
                        public ScrollHandler {
public:
    explicit AllEvents(Trace* trace) : m_trace(trace) {}
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }
    void onBeginDrag(PointerEventData&) override { note("beginDrag"); }
    void onDrag(PointerEventData&) override { note("drag"); }
    void onEndDrag(PointerEventData&) override { note("endDrag"); }
    void onDrop(PointerEventData&) override { note("drop"); }
    void onScroll(PointerEventData&) override { note("scroll"); }

private:
    // Prefixes the event with the name of the object this component sits on, not the object under
    // the pointer. One shared trace therefore shows both who received an event and in what order,
    // for example "bin:drop".
    void note(const char* what) { m_trace->push_back(gameObject().name() + ":" + what); }
    // Not owned. It points at the fixture's trace, so one list collects the events of all
    // recorders in a scene in the order they arrive.
    Trace* m_trace;
};

// Records what a plain button would see: enter, exit, down, up, click.
class PressEvents final : public ComponentOf<PressEvents>,
                          public PointerEnterHandler,
                          public PointerExitHandler,
                          public PointerDownHandler,
                          public PointerUpHandler,
                          public PointerClickHandler {
public:
    // Has no drag, drop or scroll handlers, so an object carrying it takes part in presses without
    // claiming a drag. That keeps press tests free of drag events.
    explicit PressEvents(Trace* trace) : m_trace(trace) {}
    void onPointerEnter(PointerEventData&) override { note("enter"); }
    void onPointerExit(PointerEventData&) override { note("exit"); }
    void onPointerDown(PointerEventData&) override { note("down"); }
    void onPointerUp(PointerEventData&) override { note("up"); }
    void onPointerClick(PointerEventData&) override { note("click"); }

private:
    void note(const char* what) { m_trace->push_back(gameObject().name() + ":" + what); }
    Trace* m_trace;
};

// Handles the click alone. With no down handler on the object, tests can tell the search for a
// click handler apart from the search for a press handler.
class ClickOnly final : public ComponentOf<ClickOnly>, public PointerClickHandler {
public:
    explicit ClickOnly(Trace* trace) : m_trace(trace) {}
    void onPointerClick(PointerEventData&) override { m_trace->push_back(gameObject().name() + ":click"); }

private:
    Trace* m_trace;
};

// Handles the press alone, so it can sit between a hit object and its click handler and show that
// the two are looked up separately.
class DownOnly final : public ComponentOf<DownOnly>, public PointerDownHandler {
public:
    explicit DownOnly(Trace* trace) : m_trace(trace) {}
    void onPointerDown(PointerEventData&) override { m_trace->push_back(gameObject().name() + ":down"); }

private:
    Trace* m_trace;
};

// Claims drags without handling down, up or click, as a scrolling list would. A button inside it
// still gets its press, while the drag climbs to this object.
class DragOnly final : public ComponentOf<DragOnly>, public BeginDragHandler, public DragHandler, public EndDragHandler {
public:
    explicit DragOnly(Trace* trace) : m_trace(trace) {}
    void onBeginDrag(PointerEventData& e) override { note("beginDrag", e); }
    void onDrag(PointerEventData& e) override { note("drag", e); }
    void onEndDrag(PointerEventData& e) override { note("endDrag", e); }

private:
    // Adds the pointer's x to the entry, cut to a whole number, so a test can tell which move
    // caused which event: a drag at x 170 reads "list:drag@170". The moves in these tests run
    // along x, so y is left out.
    void note(const char* what, const PointerEventData& e) {
        m_trace->push_back(gameObject().name() + ":" + what + "@" + std::to_string(static_cast<int>(e.position.x)));
    }
    Trace* m_trace;
};

// Notes the vertical delta straight after the word, sign included, so a delta of -3 reads
// "view:scroll-3".
class ScrollOnly final : public ComponentOf<ScrollOnly>, public ScrollHandler {
public:
    explicit ScrollOnly(Trace* trace) : m_trace(trace) {}
    void onScroll(PointerEventData& e) override {
        m_trace->push_back(gameObject().name() + ":scroll" + std::to_string(static_cast<int>(e.scrollDelta.y)));
    }

private:
    Trace* m_trace;
};

// Fixture for pointer tests. Scenes are built from canvases and boxes, input goes through the
// scripted queue of the Input service, and recorders write to one trace that tests compare as a
// whole, order included.
class UiEvents : public testing_support::TestWorld {
public:
    // A canvas at scale 1 on the default 720x1280 screen: canvas units are pixels.
    Canvas* makeCanvas(const std::string& name = "Canvas") {
        // The canvas is a root object of the world, which is why tests that rebuild their scene
        // can clear it by destroying the roots.
        auto* o = world.createObject(name);
        o->addComponent<RectTransform>();
        return o->addComponent<Canvas>();
    }
    // A box placed by its lower-left corner in its parent's rectangle, with an image that
    // takes the pointer unless told otherwise.
    GameObject* box(GameObject* parent, const std::string& name, Rect r, bool target = true) {
        auto* o = parent->createChild(name);
        auto* rt = o->addComponent<RectTransform>();
        // With both anchors and the pivot at (0, 0), the anchored position is the lower-left
        // corner and the size delta is the plain size. A box of {100, 100, 200, 200} directly
        // under the canvas then covers 100 to 300 on both axes.
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        rt->setAnchoredPosition({r.x, r.y});
        // Each box gets an image, target or not. One made with target false stays in the tree as a
        // parent, but the pointer passes through its own area.
        o->addComponent<Image>()->setRaycastTarget(target);
        return o;
    }
    // Returns the object it was given, so calls can be nested around box() while a scene is built.
    // The recorder implements the press, click, drag and scroll handlers, so the object becomes
    // the nearest handler for whatever hits it or its children.
    GameObject* recorded(GameObject* o) {
        o->addComponent<AllEvents>(&trace);
        return o;
    }
    // Queues one event and runs one frame, so the event has been handled when this returns. Tests
    // can check the trace right after each step, and two calls in a row land in two different
    // frames.
    void pointer(const InputEvent& e) {
        world.service<Input>().scripted().queue(e);
        frames(1);
    }
    void press(float x, float y) { pointer(InputEvent::pointerDown({x, y})); }
    void move(float x, float y) { pointer(InputEvent::pointerMove({x, y})); }
    void release(float x, float y) { pointer(InputEvent::pointerUp({x, y})); }
    // Press and release go out in separate frames at the same point, so there is no movement that
    // could turn the press into a drag.
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
    }
    // Asks the event system directly, without sending an event, so a hit can be checked apart from
    // delivery. A null result becomes "nothing", which keeps failure messages readable.
    std::string topmostAt(float x, float y) {
        GameObject* o = world.service<EventSystem>().raycastTop({x, y});
        return o ? o->name() : "nothing";
    }

    // Shared by the recorders of a scene. It is not cleared between steps, so a test that checks
    // several phases clears it itself.
    Trace trace;
};

// Each case builds a scene in which (200, 200) lies inside at least two boxes, then checks that
// the raycast query and the delivered press agree on the winner.
TEST_F(UiEvents, TheTopmostActiveTargetTakesThePress) {
    struct Case {
        const char* name;
        // Takes the fixture as a parameter, so the builders capture nothing and run later, once
        // the previous scene has been cleared away.
        std::function<void(UiEvents&)> build;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"the later of two overlapping siblings",
         [](UiEvents& t) {
             // The boxes cover 100 to 300 and 150 to 350, so the tested point is in both and only
             // the sibling order separates them.
             auto* c = &t.makeCanvas()->gameObject();
             t.recorded(t.box(c, "first", {100, 100, 200, 200}));
             t.recorded(t.box(c, "second", {150, 150, 200, 200}));
         },
         "second"},
        {"a child over its parent",
         [](UiEvents& t) {
             auto* c = &t.makeCanvas()->gameObject();
             auto* parent = t.recorded(t.box(c, "parent", {0, 0, 400, 400}));
             t.recorded(t.box(parent, "child", {100, 100, 200, 200}));
         },
         "child"},
        {"an earlier sibling's child under a later sibling",
         [](UiEvents& t) {
             // The child lies deeper in the tree than "late" but belongs to an earlier sibling.
             // The later sibling comes ahead of that whole subtree, so depth alone does not win.
             auto* c = &t.makeCanvas()->gameObject();
             auto* early = t.recorded(t.box(c, "early", {0, 0, 400, 400}));
             t.recorded(t.box(early, "earlyChild", {100, 100, 200, 200}));
             t.recorded(t.box(c, "late", {150, 150, 100, 100}));
         },
         "late"},
        {"a graphic that is not a raycast target lets the press through",
         [](UiEvents& t) {
             // "label" comes later and covers the point, so it would win if its image took the
             // pointer. With the target flag off, the search goes on to the box beneath.
             auto* c = &t.makeCanvas()->gameObject();
             t.recorded(t.box(c, "below", {0, 0, 400, 400}));
             t.recorded(t.box(c, "label", {100, 100, 200, 200}, false));
         },
         "below"},
        {"a canvas of higher sorting order, made first",
         [](UiEvents& t) {
             // Being made first would not help this canvas, so it has to win by its sorting order
             // of 5 against the order "Low" was left with.
             Canvas* high = t.makeCanvas("High");
             high->setSortingOrder(5);
             t.recorded(t.box(&high->gameObject(), "onHigh", {100, 100, 200, 200}));
             t.recorded(t.box(&t.makeCanvas("Low")->gameObject(), "onLow", {100, 100, 200, 200}));
         },
         "onHigh"},
        {"an overlay canvas over a camera canvas of higher order",
         [](UiEvents& t) {
             // The order of 10 favours the camera canvas and its box is made last, yet the overlay
             // still wins: the render mode is compared before the sorting order.
             Canvas* cam = t.makeCanvas("Camera");
             cam->setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
             cam->setSortingOrder(10);
             t.recorded(t.box(&t.makeCanvas("Overlay")->gameObject(), "onOverlay", {100, 100, 200, 200}));
             t.recorded(t.box(&cam->gameObject(), "onCamera", {100, 100, 200, 200}));
         },
         "onOverlay"},
        {"a nested canvas sorting its own subtree above a later sibling",
         [](UiEvents& t) {
             // "popup" comes before "laterSibling" and would lose to it in plain tree order. Its
             // own canvas with override sorting and order 3 lifts the whole popup subtree above
             // the rest. The popup's image is no target, so the hit is on the box inside it.
             auto* c = &t.makeCanvas()->gameObject();
             auto* popup = t.box(c, "popup", {0, 0, 400, 400}, false);
             Canvas* own = popup->addComponent<Canvas>();
             own->setOverrideSorting(true);
             own->setSortingOrder(3);
             t.recorded(t.box(popup, "inPopup", {100, 100, 200, 200}));
             t.recorded(t.box(c, "laterSibling", {100, 100, 200, 200}));
         },
         "inPopup"},
    };
    for (const auto& c : cases) {
        trace.clear();
        // The roots are copied into a vector first, because destroying an object while walking the
        // world's own list of roots would change that list under the loop.
        for (GameObject* r : std::vector<GameObject*>(world.roots())) world.destroyImmediate(r);
        c.build(*this);
        frames(1);
        // The query is checked before the press, so a failure shows whether the choice of object
        // or the delivery of the event went wrong.
        EXPECT_EQ(topmostAt(200, 200), c.expected) << c.name;
        press(200, 200);
        release(200, 200);
        const std::string down = c.expected + ":down";
        EXPECT_NE(std::find(trace.begin(), trace.end(), down), trace.end()) << c.name;
        // Exactly one object may see the press. In the parent and child case both record downs, so
        // a press that went on to the parent after the child had taken it would make this 2.
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.ends_with(":down"); }), 1)
            << c.name;
    }
}

// Each case hides "top" in a different way and expects the press to fall through to the
// full-screen background, with no event reaching the hidden object.
TEST_F(UiEvents, HiddenOrInactiveObjectsAreNeverHit) {
    struct Case {
        const char* name;
        std::function<void(GameObject& top, Canvas& canvas)> hide;
    };
    const std::vector<Case> cases = {
        {"object inactive", [](GameObject& top, Canvas&) { top.setActive(false); }},
        {"parent inactive", [](GameObject& top, Canvas&) { top.transform().parent()->gameObject().setActive(false); }},
        {"image disabled", [](GameObject& top, Canvas&) { top.getComponent<Image>()->setEnabled(false); }},
        {"scaled to nothing",
         [](GameObject& top, Canvas&) {
             // A zero scale collapses the rectangle to a point although its size delta is still
             // 200 by 200.
             top.transform().setLocalScale({0, 0, 0});
         }},
        {"moved away",
         [](GameObject& top, Canvas&) {
             // The box now covers 500 to 700 by 900 to 1100. It is still on the screen and still a
             // target, just no longer under the tapped point.
             top.getComponent<RectTransform>()->setAnchoredPosition({500, 900});
         }},
        {"raycast target off", [](GameObject& top, Canvas&) { top.getComponent<Image>()->setRaycastTarget(false); }},
    };
    for (const auto& c : cases) {
        trace.clear();
        for (GameObject* r : std::vector<GameObject*>(world.roots())) world.destroyImmediate(r);
        Canvas* canvas = makeCanvas();
        recorded(box(&canvas->gameObject(), "background", {0, 0, 720, 1280}));
        // The holder's image is no target, so once "top" is out of the way the hit has to reach
        // the background and cannot stop here.
        auto* holder = box(&canvas->gameObject(), "holder", {0, 0, 400, 400}, false);
        GameObject* top = recorded(box(holder, "top", {100, 100, 200, 200}));
        frames(1);
        // Proves that "top" is hit before it is hidden. Without this, a scene built wrongly would
        // pass the checks below for the wrong reason.
        ASSERT_EQ(topmostAt(200, 200), "top") << c.name;
        c.hide(*top, *canvas);
        // No frame runs between hiding and tapping, so the change has to count for the very next
        // press.
        tap(200, 200);
        EXPECT_EQ(topmostAt(200, 200), "background") << c.name;
        // The trace has been collecting since before the scene was built, so events that the setup
        // frame or the first query sent to "top" would fail here too.
        for (const auto& line : trace) EXPECT_FALSE(line.starts_with("top:")) << c.name << ": " << line;
    }
    // A disabled canvas shows nothing of its tree: nothing at all is hit.
    for (GameObject* r : std::vector<GameObject*>(world.roots())) world.destroyImmediate(r);
    Canvas* canvas = makeCanvas();
    recorded(box(&canvas->gameObject(), "onCanvas", {0, 0, 720, 1280}));
    // Only the canvas component is disabled. The object and its full-screen box stay active, so
    // the box would be hit if the canvas state were not looked at.
    canvas->setEnabled(false);
    trace.clear();
    tap(200, 200);
    EXPECT_EQ(topmostAt(200, 200), "nothing");
    EXPECT_TRUE(trace.empty());
}

// The object hit by the ray is only the start of the search. The event climbs from there to the
// first ancestor with an enabled handler of the right kind.
TEST_F(UiEvents, AClickReachesTheNearestHandlerAmongTheAncestors) {
    auto* c = &makeCanvas()->gameObject();
    auto* outer = box(c, "outer", {0, 0, 600, 600});
    outer->addComponent<ClickOnly>(&trace);
    // Not a raycast target, so "middle" cannot be hit itself. It can still receive events that
    // climb up from "label".
    auto* middle = box(outer, "middle", {0, 0, 400, 400}, false);
    auto* label = box(middle, "label", {50, 50, 100, 100});
    label->addComponent<Text>();
    // Placed clear of "middle", which ends at 400, so taps at (500, 500) involve only this branch
    // and "outer".
    auto* inner = box(outer, "inner", {450, 450, 100, 100});
    auto* innerLabel = box(inner, "innerLabel", {0, 0, 100, 100});
    (void)innerLabel;
    inner->addComponent<ClickOnly>(&trace);

    tap(100, 100);  // on label: nothing on label or middle handles clicks, outer does
    tap(500, 500);  // on innerLabel: inner is nearer than outer
    EXPECT_EQ(trace, (Trace{"outer:click", "inner:click"}));

    // A down handler nearer than the click handler takes the press; the click still goes
    // to the nearest click handler.
    trace.clear();
    // Now two handlers of different kinds lie on the path from "label". The press stops at
    // "middle", and the click passes it and ends at "outer".
    middle->addComponent<DownOnly>(&trace);
    tap(100, 100);
    EXPECT_EQ(trace, (Trace{"middle:down", "outer:click"}));

    // A disabled handler is passed over.
    trace.clear();
    // The component is disabled but its object stays active and is still hit, so the search passes
    // this handler and carries on to "outer".
    inner->getComponent<ClickOnly>()->setEnabled(false);
    tap(500, 500);
    EXPECT_EQ(trace, (Trace{"outer:click"}));
}

// A click needs the press and the release to belong to the same object. Three sequences on one
// scene check this, and the click counter runs on through them.
TEST_F(UiEvents, APressThatLeavesBeforeTheReleaseGivesNoClick) {
    auto* c = &makeCanvas()->gameObject();
    // Fills the screen beneath the button, so leaving the button means entering a known object
    // instead of empty space.
    box(c, "elsewhere", {0, 0, 720, 1280})->addComponent<PressEvents>(&trace);
    auto* button = box(c, "button", {100, 100, 200, 200});
    button->addComponent<PressEvents>(&trace);
    int clicks = 0;
    // The button sits beside the recorder on the same object, so the callback and the trace can be
    // compared for the same press.
    button->addComponent<Button>()->onClick().addListener([&] { ++clicks; });

    press(150, 150);
    move(500, 500);
    release(500, 500);
    EXPECT_EQ(clicks, 0);
    // The up goes to the object that took the press, not to the one under the pointer, so
    // "elsewhere" is entered but gets no up. The enter comes before the down because the pointer
    // first arrives with the press.
    EXPECT_EQ(trace, (Trace{"button:enter", "button:down", "button:exit", "elsewhere:enter", "button:up"}));

    // Leaving and coming back before the release is a click.
    trace.clear();
    press(150, 150);
    move(500, 500);
    // Back inside the button's 100 to 300 range before the release. Where the pointer went in
    // between does not matter, only where it is let go.
    move(160, 160);
    release(160, 160);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(trace.back(), "button:click");

    // A press that starts elsewhere and is released on the button is no click either.
    trace.clear();
    press(500, 500);
    move(150, 150);
    release(150, 150);
    // Still 1 from the sequence before, so this release added no click.
    EXPECT_EQ(clicks, 1);
    // The button is under the pointer at the release but did not take the press, so the up belongs
    // to "elsewhere", as the next line checks.
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "button:up"), 0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "elsewhere:up"), 1);
}

// The cell has a click handler and no drag handler, so a press on it can still start a drag on the
// list above it. Once that drag begins, the click is lost.
TEST_F(UiEvents, ADragTakesThePressAwayFromTheButtonUnderIt) {
    auto* c = &makeCanvas()->gameObject();
    auto* list = box(c, "list", {0, 0, 720, 600});
    list->addComponent<DragOnly>(&trace);
    auto* cell = box(list, "cell", {100, 100, 200, 200});
    int clicks = 0;
    cell->addComponent<Button>()->onClick().addListener([&] { ++clicks; });

    // Small moves stay under the drag threshold: still a click, no drag.
    press(150, 150);
    // Moves 5 across and 2 up, about 5.4 pixels in all, which is still below the drag threshold.
    move(155, 152);
    release(155, 152);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(trace.empty());

    press(150, 150);
    move(170, 150);  // 20 px: the drag begins here
    move(240, 150);
    release(240, 150);
    // The release at (240, 150) is still inside the cell, which spans 100 to 300, so it is the
    // drag and not the position that cancels the click.
    EXPECT_EQ(clicks, 1);
    // The move that crosses the threshold gives both the begin and a first drag, at the same x.
    // The later move gives a drag alone, and the end carries the release position.
    EXPECT_EQ(trace, (Trace{"list:beginDrag@170", "list:drag@170", "list:drag@240", "list:endDrag@240"}));
}

// The dragged object and the object under the pointer receive different events: drags go to
// "card", while "bin" gets enter and drop.
TEST_F(UiEvents, ADragReleasedOverAnotherObjectDropsOnIt) {
    auto* c = &makeCanvas()->gameObject();
    box(c, "card", {100, 100, 100, 100})->addComponent<DragOnly>(&trace);
    recorded(box(c, "bin", {400, 100, 100, 100}));
    press(150, 150);
    // Over empty canvas between the two boxes, so the drag begins with nothing under the pointer
    // and goes on regardless.
    move(300, 150);
    move(450, 150);
    release(450, 150);
    // The drop comes before the end of the drag, so the target can act while the source still
    // counts as dragging. "bin" records all pointer events, so this also shows that it gets no
    // down, up or click from a press that began elsewhere.
    EXPECT_EQ(trace,
              (Trace{"card:beginDrag@300", "card:drag@300", "bin:enter", "card:drag@450", "bin:drop", "card:endDrag@450"}));
}

TEST_F(UiEvents, EnterAndExitFollowThePointerThroughTheHierarchy) {
    auto* c = &makeCanvas()->gameObject();
    // The recorder on the panel shows that an ancestor is entered together with the child that was
    // hit.
    auto* panel = recorded(box(c, "panel", {0, 0, 400, 400}));
    recorded(box(panel, "a", {0, 0, 100, 100}));
    recorded(box(panel, "b", {200, 200, 100, 100}));
    move(50, 50);
    move(250, 250);  // a to b: the panel stays entered
    move(600, 600);  // off everything
    // Events run from child to ancestor, on leaving as on entering. From a to b only the objects
    // that differ are told: a exits, b enters, and their common parent hears nothing until the
    // pointer is off both.
    EXPECT_EQ(trace, (Trace{"a:enter", "panel:enter", "a:exit", "b:enter", "b:exit", "panel:exit"}));
}

// The pointer is over "item", which has no scroll handler, so the event climbs to "view" just as a
// click would.
TEST_F(UiEvents, ScrollGoesToTheNearestScrollHandler) {
    auto* c = &makeCanvas()->gameObject();
    auto* view = box(c, "view", {0, 0, 400, 400});
    view->addComponent<ScrollOnly>(&trace);
    box(view, "item", {0, 0, 100, 100});
    pointer(InputEvent::scroll({50, 50}, {0, -3}));
    EXPECT_EQ(trace, (Trace{"view:scroll-3"}));
}

TEST_F(UiEvents, AButtonThatIsNotInteractableBlocksThePressButDoesNotClick) {
    auto* c = &makeCanvas()->gameObject();
    // A sibling of the button, not an ancestor, so a click cannot climb to it. It would be reached
    // only if the ray passed through the button.
    auto* below = box(c, "below", {0, 0, 720, 1280});
    below->addComponent<ClickOnly>(&trace);
    auto* o = box(c, "button", {100, 100, 200, 200});
    auto* button = o->addComponent<Button>();
    int clicks = 0;
    button->onClick().addListener([&] { ++clicks; });
    button->setInteractable(false);
    tap(150, 150);
    EXPECT_EQ(clicks, 0);
    // Empty means the button still stopped the ray while switched off, so the tap was swallowed
    // and did not land on "below".
    EXPECT_TRUE(trace.empty());
    button->setInteractable(true);
    // The same tap now clicks, which shows that the interactable flag alone was holding it back.
    tap(150, 150);
    EXPECT_EQ(clicks, 1);
}

// A handler may throw, or start a service the world did not have yet; the frame goes on and
// the other handlers still run.
template <int N>
class LateService final : public Service {
public:
    // Each value of N makes a separate type and therefore a separate service, which gives the test
    // eight different ones to start.
    explicit LateService(World& w) : Service(w) {}
    void onInput() override { ++inputs; }
    // Counts the input phases this service has taken part in, so a test can tell that a service
    // started late was picked up by later frames.
    int inputs = 0;
};

// Two buttons on one object both receive the click. The first throws and the second adds services,
// and neither may stop the frame or the other button.
TEST_F(UiEvents, HandlersThatThrowOrStartServicesLeaveTheFrameWhole) {
    auto* c = &makeCanvas()->gameObject();
    auto* o = box(c, "button", {100, 100, 200, 200});
    auto* first = o->addComponent<Button>();
    auto* second = o->addComponent<Button>();
    first->onClick().addListener([] { throw std::runtime_error("listener failed"); });
    int seconds = 0;
    second->onClick().addListener([&] {
        // The fold below starts LateService<0> to LateService<7> one after another, all from
        // inside a click callback.
        ++seconds;
        // Grows the service table while the input phase walks it.
        [this]<int... N>(std::integer_sequence<int, N...>) { (world.service<LateService<N>>(), ...); }
        (std::make_integer_sequence<int, 8>{});
    });
    tap(150, 150);
    EXPECT_EQ(seconds, 1);
    // The exception is caught on the way out of the listener and its text ends up in the error
    // log, so a failure is reported and not silently lost.
    EXPECT_TRUE(logged(log::Level::Error, "listener failed"));
    frames(2);
    // Asking for the service would also start it, but then its count would be 0. A count of 2 or
    // more shows it was started by the click and ran in both frames; the frame of the click itself
    // may add to it, hence no exact number.
    EXPECT_GE(world.service<LateService<7>>().inputs, 2);
}

// Lets the pointer through inside a hole, like a highlight overlay over its target.
class HoleFilter final : public ComponentOf<HoleFilter>, public RaycastFilter {
public:
    explicit HoleFilter(Rect hole) : m_hole(hole) {}
    // False inside the hole, which rejects the hit there and lets the search go on to what lies
    // beneath. The point is compared with the hole as it comes, which fits an overlay whose corner
    // is at the origin of a canvas at scale 1.
    bool isRaycastLocationValid(glm::vec2 p) const override { return !m_hole.contains(p); }

private:
    Rect m_hole;
};

// The filter sits on the parent while the hit is on its child "dim", so the filters of the
// ancestors have to be asked as well as those of the hit object.
TEST_F(UiEvents, ARaycastFilterOnTheWayUpLetsThePressThroughToTheControlBelow) {
    auto* c = &makeCanvas()->gameObject();
    box(c, "target", {100, 100, 100, 100})->addComponent<ClickOnly>(&trace);
    // The overlay's own image takes no pointer, so each hit on this subtree is a hit on "dim".
    auto* overlay = box(c, "overlay", {0, 0, 720, 1280}, false);
    overlay->addComponent<HoleFilter>(Rect{100, 100, 100, 100});
    box(overlay, "dim", {0, 0, 720, 1280})->addComponent<ClickOnly>(&trace);
    tap(150, 150);  // in the hole
    tap(400, 400);  // outside it
    EXPECT_EQ(trace, (Trace{"target:click", "dim:click"}));
    // With the filter disabled the hole is gone, and "dim", which lies above "target", takes the
    // same point that went through before.
    overlay->getComponent<HoleFilter>()->setEnabled(false);
    tap(150, 150);
    EXPECT_EQ(trace.back(), "dim:click");
}

TEST_F(UiEvents, AnEventTriggerRunsTheCallbacksOfEachKind) {
    auto* c = &makeCanvas()->gameObject();
    auto* o = box(c, "trigger", {100, 100, 200, 200});
    auto* t = o->addComponent<EventTrigger>();
    // The first entry is written out as a std::pair to give the list its element type, and the
    // others follow it in plain braces. Each callback keeps its own copy of the name.
    for (auto [type, name] : {std::pair{EventTriggerType::PointerDown, "down"},
                              {EventTriggerType::PointerUp, "up"},
                              {EventTriggerType::PointerClick, "click"},
                              {EventTriggerType::PointerExit, "exit"},
                              {EventTriggerType::BeginDrag, "beginDrag"}})
        t->entry(type).addListener([this, name = std::string(name)](PointerEventData&) { trace.push_back(name); });
    // A plain tap first, which gives the down, up and click at the head of the expected trace.
    tap(150, 150);
    press(150, 150);
    // Moves 100 pixels, far enough to begin a drag, but stays inside the trigger's 100 to 300
    // range. Drag and end of drag would follow too, but no callback was added for them, so they
    // leave no entry.
    move(250, 150);
    release(250, 150);
    move(500, 500);
    // The trigger takes the drag itself, so its press is not taken away: released on it, the
    // dragged press still clicks.
    EXPECT_EQ(trace, (Trace{"down", "up", "click", "down", "beginDrag", "up", "click", "exit"}));
}

// Records gaining and losing the selection, and counts the updates sent while selected. Updates go
// to a counter and not the trace, since one per frame would drown the order of the other events.
class SelectionRecord final : public ComponentOf<SelectionRecord>,
                              public SelectHandler,
                              public DeselectHandler,
                              public UpdateSelectedHandler {
public:
    explicit SelectionRecord(Trace* trace) : m_trace(trace) {}
    void onSelect(PointerEventData&) override { m_trace->push_back(gameObject().name() + ":select"); }
    void onDeselect(PointerEventData&) override { m_trace->push_back(gameObject().name() + ":deselect"); }
    void onUpdateSelected(PointerEventData&) override { ++updates; }
    int updates = 0;

private:
    Trace* m_trace;
};

// Selection follows the press: it moves from one button to the next and is dropped by a press on
// something that cannot be selected.
TEST_F(UiEvents, APressedControlIsSelectedUntilAPressElsewhere) {
    auto* c = &makeCanvas()->gameObject();
    auto* a = box(c, "a", {0, 0, 100, 100});
    a->addComponent<Button>();
    auto* record = a->addComponent<SelectionRecord>(&trace);
    auto* b = box(c, "b", {200, 0, 100, 100});
    b->addComponent<Button>();
    b->addComponent<SelectionRecord>(&trace);
    box(c, "plain", {400, 0, 100, 100});

    tap(50, 50);
    EXPECT_EQ(world.service<EventSystem>().currentSelectedGameObject(), a);
    // The frames of the tap may already have sent updates, so the count is taken here and only the
    // three frames below are measured, at one update each.
    const int before = record->updates;
    frames(3);
    EXPECT_EQ(record->updates, before + 3);
    tap(250, 50);
    tap(450, 50);  // nothing selectable: the selection is dropped
    EXPECT_EQ(world.service<EventSystem>().currentSelectedGameObject(), nullptr);
    // The old control is deselected before the new one is selected, so the two are not both marked
    // as selected at any point in the trace.
    EXPECT_EQ(trace, (Trace{"a:select", "a:deselect", "b:select", "b:deselect"}));
}

}  // namespace
