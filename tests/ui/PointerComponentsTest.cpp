// Pointer components on real frames and real pointer input: listeners hand events on as
// callbacks, long presses are told from clicks, points are tested against the interface, and
// a list pages by drag.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "PointerFixture.h"
#include "platform/tween/TweenService.h"
#include "ui/ClickIsOverUI.h"
#include "ui/EventTriggerListener.h"
#include "ui/LongPressOrClickEventTrigger.h"
#include "ui/ScrollViewListener.h"
#include "ui/UIEventListener.h"

namespace {

using platform::GameObject;

// Adds nothing to PointerWorld; it only gives these tests a suite name of their own. Each test
// gets a fresh world, so listeners and pointer state do not carry over.
class PointerComponents : public ui_tests::PointerWorld {};

TEST_F(PointerComponents, ListenersCallBackWithTheirObjectAndAreAddedOnce) {
    GameObject* canvas = makeCanvas();
    GameObject* a = box(canvas, "A", {100, 100, 200, 200});
    std::vector<std::string> trace;
    // Builds a callback that writes "name:event". The event text is copied into the callback as a
    // pointer to a literal, while trace is held by reference and must outlive the frames that may
    // call the callback.
    auto note = [&](const char* what) { return [&trace, what](GameObject* o) { trace.push_back(o->name() + ":" + what); }; };

    auto* l = Util::UIEventListener::Get(a);
    EXPECT_EQ(Util::UIEventListener::Get(a), l);
    EXPECT_EQ(Util::UIEventListener::Get(nullptr), nullptr);
    l->onDown = note("down");
    l->onUp = note("up");
    l->onClick = note("click");
    l->onEnter = note("enter");
    l->onDrag = note("drag");
    l->onDragEnd = note("dragEnd");
    // No move comes before the press, so the enter has to come from the press itself and ahead of
    // the down. The comparison is on the whole vector, which also rules out extra events.
    tap(150, 150);
    EXPECT_EQ(trace, (std::vector<std::string>{"A:enter", "A:down", "A:up", "A:click"}));
    trace.clear();
    // The four moves land on x = 185, 220, 255 and 290, all inside the box that spans 100 to 300,
    // so the pointer never leaves the control during the drag.
    drag(150, 290, 150);
    EXPECT_NE(std::find(trace.begin(), trace.end(), "A:drag"), trace.end());
    EXPECT_EQ(trace.back(), "A:dragEnd");

    GameObject* b = box(canvas, "B", {400, 100, 200, 200});
    auto* t = gyro::EventTriggerListener::Get(b);
    EXPECT_EQ(gyro::EventTriggerListener::Get(b), t);
    // An entry is registered next to the direct callbacks to show which path a click takes: the
    // count has to stay 0 although the click arrives.
    int entryRuns = 0;
    t->entry(platform::EventTriggerType::PointerClick).addListener([&](platform::PointerEventData&) { ++entryRuns; });
    t->onClick = note("click");
    t->onDown = note("down");
    trace.clear();
    tap(450, 150);
    // Enter and up happen here too but leave no trace, because only onClick and onDown were given
    // a callback on this listener.
    EXPECT_EQ(trace, (std::vector<std::string>{"B:down", "B:click"}));
    EXPECT_EQ(entryRuns, 0) << "the listener takes its events itself";
}

TEST_F(PointerComponents, LongPressRunsOnceWithoutAClickAndATapClicksOnly) {
    GameObject* canvas = makeCanvas();
    GameObject* a = box(canvas, "Hold", {100, 100, 200, 200});
    auto* trigger = a->addComponent<gyro::LongPressOrClickEventTrigger>();
    int longs = 0, clicks = 0;
    trigger->onLongPress.addListener([&] { ++longs; });
    trigger->onClick.addListener([&] { ++clicks; });

    struct Case {
        float hold;
        int longs, clicks;
    };
    // The control is reused for the three cases, so this also checks that one press leaves nothing
    // behind for the next.
    for (const Case c : {Case{0.6f, 1, 0}, Case{0.1f, 0, 1}, Case{2.0f, 1, 0}}) {
        SCOPED_TRACE(c.hold);
        longs = clicks = 0;
        press(150, 150);
        // The hold is cut into frames of 0.02 s: 0.6 s gives 30, 0.1 s gives 5 and 2 s gives 100.
        // The press and the release add a frame of 1/60 s each.
        frames(static_cast<int>(c.hold / 0.02f), 0.02f);
        release(150, 150);
        // Extra frames after the release, so that a callback coming late or twice would still be
        // counted.
        frames(3);
        EXPECT_EQ(longs, c.longs);
        EXPECT_EQ(clicks, c.clicks);
    }

    // Leaving the control ends the press: no long press comes later.
    longs = clicks = 0;
    press(150, 150);
    // The point lies outside the box, which ends at 300. The 60 frames that follow are 1.2 s,
    // twice the hold that was enough for a long press above.
    move(600, 600);
    frames(60, 0.02f);
    release(600, 600);
    EXPECT_EQ(longs, 0);
}

TEST_F(PointerComponents, ClickIsOverUISeesWhatTakesThePointer) {
    GameObject* canvas = makeCanvas();
    box(canvas, "Panel", {100, 100, 200, 200});
    // A second canvas is needed to tell the overloads apart: the one taking only a position looks
    // across canvases, the one taking a canvas stays within it.
    GameObject* other = makeCanvas("Other");
    box(other, "Far", {500, 500, 100, 100});
    const auto& over = gyro::ClickIsOverUI::Instance;
    EXPECT_TRUE(over.IsPointerOverUIObject(glm::vec3(150, 150, 0)));
    EXPECT_TRUE(over.IsPointerOverUIObject(glm::vec3(550, 550, 0)));
    EXPECT_FALSE(over.IsPointerOverUIObject(glm::vec3(400, 150, 0)));
    const auto& first = *canvas->getComponent<platform::Canvas>();
    EXPECT_TRUE(over.IsPointerOverUIObject(first, glm::vec2(150, 150)));
    // The same point was over "Far" a few lines up; asked for the first canvas alone it must be a
    // miss.
    EXPECT_FALSE(over.IsPointerOverUIObject(first, glm::vec2(550, 550)));

    // The overload with a pointer id is given no position, so the pointer has to be moved through
    // a real frame before each question.
    move(150, 150);
    EXPECT_TRUE(over.IsPointerOverUIObject(0));
    move(400, 150);
    EXPECT_FALSE(over.IsPointerOverUIObject(0));
}

// Four pages in a list, with a dot for each page and a record of the page changes told. The raw
// pointers belong to objects of the world and stay valid for the length of a test.
class Paging : public ui_tests::PointerWorld {
protected:
    Paging() {
        GameObject* canvas = makeCanvas();
        GameObject* area = box(canvas, "Pages", {0, 300, 720, 600});
        contentObject = area->createChild("Content");
        content = contentObject->addComponent<platform::RectTransform>();
        list = area->addComponent<gyro::ScrollViewListener>();
        list->content = content;
        // The dots lie at y = 100 to 120, below the page area that starts at y = 300, so the drags
        // at y = 600 do not touch them.
        for (int i = 0; i < 4; ++i) {
            GameObject* dot = box(canvas, "dot" + std::to_string(i), {static_cast<float>(100 * i), 100, 20, 20});
            list->m_diandain.push_back(dot);
        }
        list->OnPageChange = [this](std::int32_t page) { changes.push_back(page); };
        frames(1);
    }
    float contentX() const { return contentObject->transform().localPosition().x; }
    // Runs frames until no tween moves the content, for at most `limit` seconds.
    void settle(float limit = 2.0f) {
        // The count covers the whole TweenService, not just the content. At the limit the loop
        // gives up quietly, so a tween that never ends shows as a failed expectation and not as a
        // hang.
        for (float t = 0; t < limit && world.service<platform::tween::TweenService>().activeCount() > 0; t += 0.02f)
            frames(1, 0.02f);
    }
    // Lit means exactly opaque green. The image is used without a null check, which holds because
    // each dot comes from box().
    bool dotLit(int i) const {
        const auto* img = list->m_diandain[static_cast<std::size_t>(i)].get()->getComponent<platform::Image>();
        return img->color() == platform::Color(0, 1, 0, 1);
    }
    GameObject* contentObject = nullptr;
    platform::RectTransform* content = nullptr;
    gyro::ScrollViewListener* list = nullptr;
    std::vector<std::int32_t> changes;
};

TEST_F(Paging, StartsOnPageZeroAndDragsTurnOnePageEachWayWithinTheEnds) {
    EXPECT_EQ(contentX(), 890.0f);
    struct Case {
        float from, to;
        int page;
        float x;
    };
    // Pages lie 600 units apart, so the resting x is 890 - 600 * page: page 2 rests at 890 - 1200
    // = -310. The rows build on each other, each starting from the page the row before it reached.
    const Case cases[] = {
        {600, 200, 1, 290},  {600, 200, 2, -310},
        {600, 200, 3, -910}, {600, 200, 3, -910},  // the last page: a further left drag keeps it
        {200, 600, 2, -310}, {200, 600, 1, 290},
        {200, 600, 0, 890},  {200, 600, 0, 890},  // page 0: a right drag keeps it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " -> " << c.to << " page " << c.page);
        drag(c.from, c.to, 600);
        settle();
        EXPECT_EQ(list->CurIndex, c.page);
        EXPECT_NEAR(contentX(), c.x, 0.01f);
        EXPECT_TRUE(list->canMove);
        EXPECT_TRUE(dotLit(c.page));
    }
    // Each turn was told when its tween ended; the refused drags told nothing.
    EXPECT_EQ(changes, (std::vector<std::int32_t>{1, 2, 3, 2, 1, 0}));
}

TEST_F(Paging, ShortDragsSnapBackInAFifthOfASecondAndTurnsDuringATweenAreRefused) {
    // A page turn takes 0.3 s; a second drag while it runs changes nothing.
    drag(600, 200, 600);
    // Only the frame of the release has passed since the turn began. The second drag takes six
    // frames of 1/60 s, 0.1 s in all, and so ends well inside the 0.3 s tween.
    EXPECT_FALSE(list->canMove);
    drag(600, 200, 600);
    settle();
    EXPECT_EQ(list->CurIndex, 1);

    // Drags too short for the event system's threshold reach the handlers directly here.
    struct Case {
        float distance;
        int page;
    };
    // A drag has to be longer than 5 units to turn the page: 4 and 5 snap back, 6 turns. The
    // turning case must stay last, as the others expect to start from page 1.
    for (const Case c : {Case{4, 1}, Case{5, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.distance);
        // Puts the content 40 units off its resting place at 290, so that there is a way back to
        // measure.
        contentObject->transform().setLocalPosition({250, 0, 0});
        platform::PointerEventData e;
        e.position = {400, 600};
        e.delta = {-1, 0};
        list->onBeginDrag(e);
        e.position.x -= c.distance;
        list->onEndDrag(e);
        if (c.page == 1) {
            // Five frames are 0.1 s, half of the way back. Six more make 0.22 s, one frame past
            // the end, so rounding in the summed frame times cannot matter.
            frames(5, 0.02f);
            EXPECT_GT(std::abs(contentX() - 290.0f), 1.0f) << "still on the way back after 0.1 s";
            frames(6, 0.02f);
            EXPECT_NEAR(contentX(), 290.0f, 0.01f) << "back after 0.2 s";
        }
        settle();
        EXPECT_EQ(list->CurIndex, c.page);
    }
}

TEST_F(Paging, SetCurIndexClampsMovesAndTellsAtOnce) {
    // Page 7 is clamped to 3, the last of four. The change is expected before any frame runs,
    // unlike a turn by drag, which tells it when its tween ends.
    list->SetCurIndex(7);
    EXPECT_EQ(list->CurIndex, 3);
    EXPECT_EQ(changes, (std::vector<std::int32_t>{3}));
    for (int i = 0; i < 4; ++i) EXPECT_FALSE(dotLit(i)) << "dot 7 does not exist: none is lit";
    frames(26, 0.02f);
    EXPECT_NEAR(contentX(), -910.0f, 0.01f);
    list->SetCurIndex(-2);
    EXPECT_EQ(list->CurIndex, 0);
    // The argument is a number of pages, not the last index: 2 leaves pages 0 and 1.
    list->SetMaxIndex(2);
    // Gives the move to page 0 0.6 s to finish first, since a drag during a running page turn is
    // refused.
    frames(30, 0.02f);
    drag(600, 200, 600);
    settle();
    drag(600, 200, 600);
    settle();
    EXPECT_EQ(list->CurIndex, 1) << "two pages: the second is the last a drag reaches";
    // Takes effect without a frame and sets x to 0, which is not the resting place of page 0 at
    // 890.
    list->ResetPosition();
    EXPECT_EQ(contentX(), 0.0f);
}

}  // namespace
