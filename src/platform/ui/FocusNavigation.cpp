/*
 * Moves a focus through the UI's controls and acts on the focused one. In onInput a pointer press
 * clears the focus; otherwise the step actions pick a neighbour from a freshly built reachable()
 * list, scroll it into view and pass it to setFocus, and confirm then acts on what focused()
 * gives. The focus is stored as a reference and tested for reach again at each use, so a control
 * that gets covered is neither framed nor pressed. placeFrame runs after each change of focus and
 * again in onTweens.
 */
#include "platform/ui/FocusNavigation.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"

namespace platform {
namespace {

// Controls whose centres lie this close in height read as one row.
constexpr float kRowTolerance = 12.0f;

// Accepts a hit on the target's descendants, such as a label that takes the pointer for its
// button, and on its ancestors, such as a panel behind a control whose own graphics let the
// pointer through. A sibling or a popup in another branch matches neither walk.
bool related(const GameObject* hit, const GameObject& target) {
    for (const Transform* t = &hit->transform(); t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    for (const Transform* t = &target.transform(); t; t = t->parent())
        if (&t->gameObject() == hit) return true;
    return false;
}

// An inactive object ends the walk for its whole subtree.
void collect(GameObject& o, std::vector<Selectable*>& out) {
    if (!o.activeInHierarchy()) return;
    for (Selectable* s : o.getComponents<Selectable>())
        if (!dynamic_cast<Slider*>(s)) out.push_back(s);  // a slider has nothing to press
    for (Transform* c : o.transform().children()) collect(c->gameObject(), out);
}

}  // namespace

FocusNavigation::FocusNavigation(World& world) : Service(world) {
    world.service<Input>();
    world.service<EventSystem>();  // pointer presses reach the UI before the focus looks at them
}

FocusNavigation& FocusNavigation::current() {
    World* w = World::current();
    GYRO_ASSERT(w != nullptr, "FocusNavigation::current() needs a current world");
    return w->service<FocusNavigation>();
}

bool FocusNavigation::pressableAt(const GameObject& target, const Rect& rect) const {
    // Negated so that a NaN size is refused along with zero and negative ones.
    if (!(rect.width > 0.0f && rect.height > 0.0f)) return false;
    const glm::vec2 c = rect.center();
    const glm::vec2 screen = world().service<Screen>().size();
    // Only the centre counts: a control that is partly visible but has its centre off the screen
    // fails here.
    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y) return false;
    const GameObject* hit = world().service<EventSystem>().raycastTop(c);
    return hit && related(hit, target);
}

// Starts at the parent, so a ScrollRect on the control's own object is not taken for the list that
// holds it. With nested lists the innermost is returned.
ScrollRect* FocusNavigation::scrollOf(const GameObject& control) {
    for (const Transform* t = control.transform().parent(); t; t = t->parent())
        if (auto* s = t->gameObject().getComponent<ScrollRect>()) return s;
    return nullptr;
}

bool FocusNavigation::isReachable(const Selectable& control) const {
    if (!control.isInteractable()) return false;
    const auto* rt = control.gameObject().getComponent<RectTransform>();
    const auto rect = rt ? rt->screenRect() : std::nullopt;
    if (!rect || !(rect->width > 0.0f && rect->height > 0.0f)) return false;
    if (pressableAt(control.gameObject(), *rect)) return true;
    // Scrolled out of its list's view: within reach while the list itself is.
    const ScrollRect* scroll = scrollOf(control.gameObject());
    // The second test aims at the centre of the list, not of the control. Any row under that point
    // is a descendant of the list and so counts as a hit, while a popup over it puts the
    // scrolled-out rows out of reach too.
    const auto* viewRt = scroll ? scroll->gameObject().getComponent<RectTransform>() : nullptr;
    const auto view = viewRt ? viewRt->screenRect() : std::nullopt;
    return view && pressableAt(scroll->gameObject(), *view);
}

// Works out in screen pixels how far the control sticks out of its list, then scrolls by that
// much. With a view from y 100 to 400 and a control from 380 to 430, by is 30; at a canvas scale
// of 1.5 the offset drops by 20.
void FocusNavigation::reveal(GameObject& control) {
    ScrollRect* scroll = scrollOf(control);
    if (!scroll) return;
    const auto* viewRt = scroll->gameObject().getComponent<RectTransform>();
    const auto* rt = control.getComponent<RectTransform>();
    const Canvas* canvas = viewRt ? viewRt->rootCanvas() : nullptr;
    if (!rt || !canvas || canvas->scaleFactor() <= 0.0f) return;
    Rect view{}, item{};
    if (const auto v = viewRt->screenRect())
        view = *v;
    else
        return;
    if (const auto i = rt->screenRect())
        item = *i;
    else
        return;
    // A larger offset moves the content up, bringing later rows into view.
    float by = 0.0f;
    // The top edge is tested first, so a control that sticks out at both ends gets its top
    // aligned.
    if (item.y + item.height > view.y + view.height)
        by = (item.y + item.height) - (view.y + view.height);
    else if (item.y < view.y)
        by = item.y - view.y;
    if (by != 0.0f) scroll->setScrollOffset(scroll->scrollOffset() - by / canvas->scaleFactor());
}

std::vector<Selectable*> FocusNavigation::reachable() const {
    std::vector<Selectable*> all;
    for (GameObject* root : world().roots()) collect(*root, all);
    std::vector<std::pair<glm::vec2, Selectable*>> found;
    // The unchecked rectangle is sound here because isReachable has just returned true, which it
    // does only for a control with a RectTransform and a screen rectangle.
    for (Selectable* s : all)
        if (isReachable(*s)) found.push_back({s->gameObject().getComponent<RectTransform>()->screenRect()->center(), s});
    std::stable_sort(found.begin(), found.end(), [](const auto& a, const auto& b) {
        if (std::abs(a.first.y - b.first.y) > kRowTolerance) return a.first.y > b.first.y;
        return a.first.x < b.first.x;
    });
    std::vector<Selectable*> out;
    out.reserve(found.size());
    for (const auto& f : found) out.push_back(f.second);
    return out;
}

// Returns null while the control is out of reach but leaves m_focused as it is, so the focus shows
// again once, say, a popup over it closes.
GameObject* FocusNavigation::focused() const {
    GameObject* o = m_focused.get();
    if (!o) return nullptr;
    for (Selectable* s : o->getComponents<Selectable>())
        if (isReachable(*s)) return o;
    return nullptr;
}

void FocusNavigation::setFocus(GameObject* control) {
    m_focused = control;
    placeFrame();
}

void FocusNavigation::step(int by) {
    const std::vector<Selectable*> list = reachable();
    // Leaving here also keeps the modulo below from dividing by zero.
    if (list.empty()) {
        setFocus(nullptr);
        return;
    }
    const int n = static_cast<int>(list.size());
    int at = -1;
    for (int i = 0; i < n; ++i)
        if (&list[static_cast<std::size_t>(i)]->gameObject() == m_focused.get()) at = i;
    // The remainder of a negative number is negative in C++, hence the added n. With five
    // controls, stepping on from 4 gives 0 and back from 0 gives (-1 + 5) % 5 = 4. Without a
    // current control in the list, a forward step starts at 0 and a backward one at 4.
    const int next = at < 0 ? (by > 0 ? 0 : n - 1) : ((at + by) % n + n) % n;
    GameObject& chosen = list[static_cast<std::size_t>(next)]->gameObject();
    reveal(chosen);
    setFocus(&chosen);
}

void FocusNavigation::onInput() {
    // Cleared before any return, so the flag never outlasts the frame of its confirm.
    m_confirmTaken = false;
    const Input& in = world().service<Input>();
    if (in.getMouseButtonDown(0)) {
        setFocus(nullptr);
        return;
    }
    // Steps come before confirm: when both arrive in one frame, confirm acts on the newly focused
    // control.
    if (in.actionPressed(Action::FocusNext))
        step(1);
    else if (in.actionPressed(Action::FocusPrevious))
        step(-1);
    if (!in.actionPressed(Action::Confirm)) return;
    GameObject* o = focused();
    if (!o) return;
    // Set before the press, so callbacks that run during it already see the confirm as taken.
    m_confirmTaken = true;
    if (auto* b = o->getComponent<Button>())
        b->press();
    else if (auto* t = o->getComponent<Toggle>())
        t->setIsOn(!t->isOn());
}

void FocusNavigation::onTweens() { placeFrame(); }

void FocusNavigation::placeFrame() {
    GameObject* target = focused();
    GameObject* frame = m_frame.get();
    if (!target) {
        if (frame) frame->setActive(false);
        return;
    }
    const auto rect = target->getComponent<RectTransform>()->screenRect();
    if (!frame) {
        // A canvas at scale 1 works in screen pixels, so the frame needs no conversion.
        frame = world().createObject("FocusFrame");
        auto* canvas = frame->addComponent<Canvas>();
        canvas->setScaleWithScreenSize(false);
        canvas->setSortingOrder(kSortingOrder);
        frame->addComponent<RectTransform>();
        // The creation order must match edges[] below, which finds the lines by child index.
        for (const char* edge : {"Top", "Bottom", "Left", "Right"}) {
            GameObject* line = frame->createChild(edge);
            line->addComponent<RectTransform>();
            auto* img = line->addComponent<Image>();
            img->setColor({1.0f, 0.85f, 0.2f, 1.0f});
            // The frame sorts at kSortingOrder, so lines that took the pointer could cover the
            // controls under them, both for real presses and for pressableAt.
            img->setRaycastTarget(false);
        }
        m_frame = frame;
    }
    frame->setActive(true);
    const glm::vec2 half = world().service<Screen>().size() * 0.5f;
    // Subtracting half the screen makes the corners relative to its centre, where the lines are
    // anchored. On a 1920 by 1080 screen, a control at (900, 500) sized 120 by 40 gives lo (-66,
    // -46) and hi (66, 6); the top line is then 132 by 5, centred at (0, 3.5).
    const glm::vec2 lo = glm::vec2(rect->x, rect->y) - glm::vec2(kMargin) - half;
    const glm::vec2 hi = glm::vec2(rect->x + rect->width, rect->y + rect->height) + glm::vec2(kMargin) - half;
    struct Edge {
        glm::vec2 min, max;
    };
    const Edge edges[] = {
        {{lo.x, hi.y - kLine}, hi}, {lo, {hi.x, lo.y + kLine}}, {lo, {lo.x + kLine, hi.y}}, {{hi.x - kLine, lo.y}, hi}};
    for (std::size_t i = 0; i < 4; ++i) {
        auto* rt = frame->transform().child(i)->gameObject().getComponent<RectTransform>();
        rt->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->setPivot({0.5f, 0.5f});
        rt->setAnchoredPosition((edges[i].min + edges[i].max) * 0.5f);
        rt->setSizeDelta(edges[i].max - edges[i].min);
    }
}

}  // namespace platform
