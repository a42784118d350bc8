// {"cmd":"controls"}: what is on the screen now, for checks of the layout at any window size.
// The answer lists, in tree order, every shown control (button, toggle, slider) and every
// shown text label under a canvas, each with
//   "path", "kind" (the component's type), "rect" (its visible part in screen pixels: clipped
//   by the masks above it, such as a scroll view's),
//   "interactable" and "hit" (controls only: the control that a press at the centre of that
//   part reaches, or null when the press lands on no control, as under a popup's veil),
//   "fontSize", "textSize" (labels only: the width and height the text asks for on one line)
//   and "boxSize" (labels only: the label's own rectangle), both in canvas units,
// and "screen" the size of the window. Something scrolled or scaled wholly out of sight
// (no visible area) is left out.

#include <algorithm>
#include <optional>

#include "app/Driver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace gyro::app {
namespace {

using platform::Rect;

std::optional<Rect> intersect(const Rect& a, const Rect& b) {
    const glm::vec2 lo = glm::max(a.min(), b.min());
    const glm::vec2 hi = glm::min(a.max(), b.max());
    if (hi.x <= lo.x || hi.y <= lo.y) return std::nullopt;
    return Rect::fromMinMax(lo, hi);
}

// The part of the object's rectangle that the masks above it let be seen.
std::optional<Rect> visibleRect(const platform::GameObject& o) {
    const auto* rt = o.getComponent<platform::RectTransform>();
    if (!rt) return std::nullopt;
    std::optional<Rect> r = rt->screenRect();
    if (!r || r->width <= 0.0f || r->height <= 0.0f) return std::nullopt;
    for (const platform::Transform* t = o.transform().parent(); t && r; t = t->parent()) {
        const auto* mask = t->gameObject().getComponent<platform::Mask>();
        if (!mask || !mask->enabled()) continue;
        const auto clip = mask->clipRect();
        r = clip ? intersect(*r, *clip) : std::nullopt;
    }
    return r;
}

platform::Selectable* shownControl(const platform::GameObject& o) {
    auto* s = o.getComponent<platform::Selectable>();
    return s && s->enabled() ? s : nullptr;
}

Json rectJson(const Rect& r) { return Json{{"x", r.x}, {"y", r.y}, {"width", r.width}, {"height", r.height}}; }

const CommandRegistrar controlsCmd{
    "controls", [](Driver& d, const Json&) -> Json {
        const auto& events = d.world().service<platform::EventSystem>();
        Json list = Json::array();
        d.world().forEachObject([&](platform::GameObject& o) {
            if (!o.activeInHierarchy()) return;
            platform::Selectable* control = shownControl(o);
            const auto* text = control ? nullptr : o.getComponent<platform::Text>();
            if (!control && !(text && text->enabled() && !text->text().empty())) return;
            const auto rect = visibleRect(o);
            if (!rect) return;
            Json entry{{"path", Driver::pathOf(o)},
                       {"kind", control ? control->typeName() : text->typeName()},
                       {"rect", rectJson(*rect)}};
            if (text) {
                // Canvas units: the size the text asks for on one line, and its rectangle's.
                const platform::Rect own = text->rectTransform()->rect();
                entry["fontSize"] = text->fontSize();
                entry["textSize"] = Json{{"width", text->preferredWidth()}, {"height", text->preferredHeight()}};
                entry["boxSize"] = Json{{"width", own.width}, {"height", own.height}};
            }
            if (control) {
                Json hit = nullptr;
                for (platform::GameObject* at = events.raycastTop(rect->center()); at;
                     at = at->transform().parent() ? &at->transform().parent()->gameObject() : nullptr)
                    if (shownControl(*at)) {
                        hit = Driver::pathOf(*at);
                        break;
                    }
                entry["interactable"] = control->interactable();
                entry["hit"] = hit;
            }
            list.push_back(std::move(entry));
        });
        const auto& screen = d.world().service<platform::Screen>();
        return Json{{"screen", Json{{"width", screen.width()}, {"height", screen.height()}}}, {"value", list}};
    }};

}  // namespace
}  // namespace gyro::app
