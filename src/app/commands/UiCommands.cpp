// Driver commands that act like a player's finger and keys, and the UI properties.
// Screen positions are pixels from the lower-left corner, y up (as "rect" reports them).
// "pointer", "key" and "pad" queue input for the next frame; "click" presses and releases over two
// frames at the centre of an object's screen rectangle, through the event system.

#include <cmath>
#include <string>
#include <utility>

#include "app/Driver.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/KeyNames.h"
#include "platform/input/Screen.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/FocusNavigation.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"

namespace gyro::app {
namespace {

using platform::InputEvent;

// The error names the missing key, so a script sees which field was wrong. An empty string passes;
// the callers' name lookups and action checks deal with it.
std::string requireString(const Json& req, const char* key) {
    if (!req.contains(key) || !req[key].is_string()) throw CommandError(std::string("needs a \"") + key + "\" string");
    return req[key].get<std::string>();
}

// Also reads the pad axis value, so negative numbers must pass here; narrower limits are up to the
// caller.
float requireCoordinate(const Json& req, const char* key) {
    if (!req.contains(key) || !req[key].is_number()) throw CommandError(std::string("needs a number \"") + key + "\"");
    const double v = req[key].get<double>();
    // The finite test is needed because a NaN compares false with 1e7 and would slip through the
    // second test. The range is checked on the double, before narrowing to float: 1e7 itself
    // passes, 10000001 is refused.
    if (!std::isfinite(v) || std::abs(v) > 1e7) throw CommandError(std::string("\"") + key + "\" is out of range");
    return static_cast<float>(v);
}

platform::Input& inputOf(Driver& d) {
    d.world().service<platform::EventSystem>();  // pointer input reaches the UI even before a canvas exists
    return d.world().service<platform::Input>();
}

// Combines the button's present state with the events still queued, so a "down" followed by an
// "up" in the same frame is accepted although the button has not gone down yet.
bool pointerHeld(platform::Input& in) { return in.scripted().heldAfterQueue(in.getMouseButton(0), 0); }

// Only queues the event and does not advance a frame, so several pointer commands can be stacked
// before the next one. The held checks keep presses and releases alternating; a "move" is accepted
// either way.
const CommandRegistrar pointerCmd{"pointer", [](Driver& d, const Json& req) -> Json {
                                      const std::string action = requireString(req, "action");
                                      // Both coordinates are required for each action, "up"
                                      // included, since a release carries its own position.
                                      const float x = requireCoordinate(req, "x");
                                      const float y = requireCoordinate(req, "y");
                                      platform::Input& in = inputOf(d);
                                      if (action == "down") {
                                          if (pointerHeld(in)) throw CommandError("the pointer is already down");
                                          in.scripted().queue(InputEvent::pointerDown({x, y}));
                                      } else if (action == "up") {
                                          if (!pointerHeld(in)) throw CommandError("the pointer is not down");
                                          in.scripted().queue(InputEvent::pointerUp({x, y}));
                                      } else if (action == "move") {
                                          in.scripted().queue(InputEvent::pointerMove({x, y}));
                                      } else {
                                          throw CommandError("\"action\" must be \"down\", \"move\" or \"up\"");
                                      }
                                      return Json{{"x", x}, {"y", y}};
                                  }};

// Every key by its name in KeyNames ("left", "f5", "lshift"); "back" is Escape, the back key.
platform::KeyCode keyNamed(const std::string& name) {
    // Tested before the table, so the alias works whatever names KeyNames holds.
    if (name == "back") return platform::KeyCode::Escape;
    if (const auto k = platform::KeyNames::fromName(name)) return *k;
    std::string known = "\"back\"";
    // Builds the list of accepted names for the error message. It relies on the key codes running
    // without gaps from 0 to kKeyCount - 1, as each number is cast straight to a KeyCode.
    for (int k = 0; k < platform::kKeyCount; ++k)
        known += ", \"" + std::string(platform::KeyNames::name(static_cast<platform::KeyCode>(k))) + "\"";
    throw CommandError("unknown key: " + name + " (known: " + known + ")");
}

// Pad buttons by their names in KeyNames ("a", "start", "dpleft").
platform::PadButton padButtonNamed(const std::string& name) {
    if (const auto b = platform::KeyNames::padFromName(name)) return *b;
    std::string known;
    // Button 0 gets no leading comma, so the list reads "a", "b" and so on. As with the keys, the
    // loop needs the button values to run from 0 without gaps.
    for (int b = 0; b < platform::kPadButtonCount; ++b)
        known += (b ? ", \"" : "\"") + std::string(platform::KeyNames::name(static_cast<platform::PadButton>(b))) + "\"";
    throw CommandError("unknown pad button: " + name + " (known: " + known + ")");
}

// The axes the "pad" command accepts; a further axis needs only a row here, and the error message
// of lookUp picks it up.
const std::pair<const char*, platform::PadAxis> kPadAxisNames[] = {
    {"leftx", platform::PadAxis::LeftX},
    {"lefty", platform::PadAxis::LeftY},
};

// The array is taken by reference so that N is deduced and the loop covers the whole table. It is
// a linear scan that returns the first match; "what" only words the error.
template <class T, std::size_t N>
T lookUp(const std::pair<const char*, T> (&names)[N], const std::string& name, const char* what) {
    // One side is a std::string, so this compares the characters, not the pointers.
    for (const auto& [n, v] : names)
        if (name == n) return v;
    std::string known;
    for (const auto& [n, v] : names) known += std::string(known.empty() ? "" : ", ") + "\"" + n + "\"";
    throw CommandError("unknown " + std::string(what) + ": " + name + " (known: " + known + ")");
}

// Queues a press or a release; the held check looks past what is queued already, so a script
// cannot press twice before the first press arrived.
template <class Make>
void queuePressRelease(platform::Input& in, const std::string& action, bool heldAfterQueue, Make make) {
    // The event is built and queued only after the check passes, so a refused command leaves the
    // queue as it was. make(true) must give the press and make(false) the release of the same key
    // or button.
    if (action == "down") {
        if (heldAfterQueue) throw CommandError("it is already down");
        in.scripted().queue(make(true));
    } else if (action == "up") {
        if (!heldAfterQueue) throw CommandError("it is not down");
        in.scripted().queue(make(false));
    } else {
        throw CommandError("\"action\" must be \"down\" or \"up\"");
    }
}

const CommandRegistrar keyCmd{"key", [](Driver& d, const Json& req) -> Json {
                                  const platform::KeyCode code = keyNamed(requireString(req, "key"));
                                  const std::string action = requireString(req, "action");
                                  platform::Input& in = inputOf(d);
                                  // For example, with the key up and a "down" already queued, this
                                  // is true, so an "up" in the same frame is accepted and a second
                                  // "down" is refused.
                                  const bool held = in.scripted().keyHeldAfterQueue(in.getKey(code), code);
                                  queuePressRelease(in, action, held, [code](bool down) {
                                      return down ? InputEvent::keyDown(code) : InputEvent::keyUp(code);
                                  });
                                  return Json::object();
                              }};

// {"cmd":"pad","button":"start","action":"down"} or {"cmd":"pad","axis":"leftx","value":-1.0}
const CommandRegistrar padCmd{
    "pad", [](Driver& d, const Json& req) -> Json {
        platform::Input& in = inputOf(d);
        // An axis takes precedence: when a request has both fields, the button is ignored and no
        // action is needed.
        if (req.contains("axis")) {
            const platform::PadAxis axis = lookUp(kPadAxisNames, requireString(req, "axis"), "pad axis");
            const float v = requireCoordinate(req, "value");
            // requireCoordinate has already refused non-numbers and NaN, so only the range is left
            // to check: 1.5 passes there and fails here, while -1 and 1 are accepted.
            if (v < -1.0f || v > 1.0f) throw CommandError("\"value\" must lie between -1 and 1");
            in.scripted().queue(InputEvent::padAxisMotion(axis, v));
            return Json{{"value", v}};
        }
        if (!req.contains("button")) throw CommandError("pad needs a \"button\" or an \"axis\"");
        const platform::PadButton b = padButtonNamed(requireString(req, "button"));
        const std::string action = requireString(req, "action");
        // The same look past the queue as for keys, so a press and its release can be sent within
        // one frame.
        const bool held = in.scripted().padHeldAfterQueue(in.getPadButton(b), b);
        queuePressRelease(in, action, held, [b](bool down) { return down ? InputEvent::padDown(b) : InputEvent::padUp(b); });
        return Json::object();
    }};

// {"cmd":"focus"}: the control the keys' focus is on (null when none) and every control the
// focus can reach now, in the order Tab visits them.
const CommandRegistrar focusCmd{
    "focus", [](Driver& d, const Json&) -> Json {
        auto& nav = d.world().service<platform::FocusNavigation>();
        // Starts as an array so that no reachable control gives [] and not null.
        Json reachable = Json::array();
        for (const platform::Selectable* s : nav.reachable()) reachable.push_back(Driver::pathOf(s->gameObject()));
        const platform::GameObject* f = nav.focused();
        return Json{{"value", f ? Json(Driver::pathOf(*f)) : Json(nullptr)}, {"reachable", reachable}};
    }};

// Walks up the tree twice, each time starting at the object itself. A hit on a button's label
// passes for the button by the first walk; a hit on the button passes for its label by the second.
// Two siblings fail both, so a control covered by its neighbour is reported. The hit must not be
// null, which "click" checks beforehand.
bool isSelfOrRelative(platform::GameObject* hit, platform::GameObject& target) {
    // The target itself, something inside it, or a parent it lies on: none of these cover it.
    for (platform::Transform* t = &hit->transform(); t; t = t->parent())
        if (&t->gameObject() == &target) return true;
    for (platform::Transform* t = &target.transform(); t; t = t->parent())
        if (&t->gameObject() == hit) return true;
    return false;
}

// The checks go from the object, to its rectangle, to the pointer and what lies under it, and all
// come before the first event is queued. A refused click therefore leaves no press without its
// release.
const CommandRegistrar clickCmd{"click", [](Driver& d, const Json& req) -> Json {
                                    platform::GameObject& o = d.requireObject(req);
                                    const std::string path = Driver::pathOf(o);
                                    if (!o.activeInHierarchy()) throw CommandError(path + " is hidden (not active)");
                                    const auto* rt = o.getComponent<platform::RectTransform>();
                                    if (!rt) throw CommandError(path + " has no screen rectangle");
                                    const auto rect = rt->screenRect();
                                    if (!rect) throw CommandError(path + " is not on a canvas");
                                    // Written as a negated test so that a NaN size is refused as
                                    // well as a zero or negative one.
                                    if (!(rect->width > 0.0f && rect->height > 0.0f))
                                        throw CommandError(path + " has no area on screen");
                                    // The one point used for the bounds test, the raycast, the
                                    // press and the release. A rectangle from 100 to 180 across
                                    // and 200 to 240 up gives (140, 220).
                                    const glm::vec2 c = rect->center();
                                    const glm::vec2 screen = d.world().service<platform::Screen>().size();
                                    // Only the centre has to be on the screen, so a control partly
                                    // outside can still be clicked. The edges count as inside: on
                                    // a 720 pixel wide screen x = 720 passes and 721 does not.
                                    if (c.x < 0 || c.y < 0 || c.x > screen.x || c.y > screen.y)
                                        throw CommandError(path + " lies off the screen");
                                    platform::Input& in = inputOf(d);
                                    // A press left over from the "pointer" command, queued or
                                    // already delivered, would mix with this click, so it is
                                    // refused.
                                    if (pointerHeld(in)) throw CommandError("the pointer is down; release it before a click");
                                    // Asks the event system what lies on top at this point before
                                    // pressing, so a covered control gives an error naming the
                                    // object in the way instead of a click that goes elsewhere.
                                    platform::GameObject* hit = d.world().service<platform::EventSystem>().raycastTop(c);
                                    if (!hit) throw CommandError(path + " takes no pointer at its centre");
                                    if (!isSelfOrRelative(hit, o))
                                        throw CommandError("a press at the centre of " + path + " lands on " +
                                                           Driver::pathOf(*hit) + " (covered, or not a target)");
                                    in.scripted().queue(InputEvent::pointerDown(c));
                                    // The press gets a frame of its own before the release is
                                    // queued, so the two arrive in separate frames.
                                    d.advanceFrames(1);
                                    // The release uses the point computed before the press, even
                                    // if the object moved or vanished during the frame in between.
                                    in.scripted().queue(InputEvent::pointerUp(c));
                                    d.advanceFrames(1);
                                    // The frame count is read after both frames have run, so it
                                    // tells a script where the click ended.
                                    return Json{{"x", c.x}, {"y", c.y}, {"frame", d.world().time().frameCount}};
                                }};

// Four numbers by position: red, green, blue, alpha.
Json colorJson(const platform::Color& c) { return Json::array({c.r, c.g, c.b, c.a}); }

const PropertyRegistrar textProp{"text", [](platform::GameObject& o, Json& out) {
                                     const auto* t = o.getComponent<platform::Text>();
                                     // As in the other properties below, false means that this
                                     // object has no such property, and "out" is left untouched.
                                     if (!t) return false;
                                     out = t->text();
                                     return true;
                                 }};

const PropertyRegistrar colorProp{"color", [](platform::GameObject& o, Json& out) {
                                      // Looks for the general Graphic component, not one
                                      // particular kind, and reports that graphic's own color
                                      // value.
                                      const auto* g = o.getComponent<platform::Graphic>();
                                      if (!g) return false;
                                      out = colorJson(g->color());
                                      return true;
                                  }};

const PropertyRegistrar spriteProp{"sprite", [](platform::GameObject& o, Json& out) {
                                       const auto* i = o.getComponent<platform::Image>();
                                       if (!i) return false;
                                       const auto& s = i->activeSprite();
                                       // An image without a sprite answers null and still returns
                                       // true, which sets it apart from an object that has no
                                       // image at all.
                                       out = s ? Json(s->name()) : Json(nullptr);
                                       return true;
                                   }};

const PropertyRegistrar valueProp{"value", [](platform::GameObject& o, Json& out) {
                                      // The slider is tried first, so an object with both
                                      // components answers with the slider's number. A toggle
                                      // answers with true or false, so the JSON type depends on
                                      // the component found.
                                      if (const auto* s = o.getComponent<platform::Slider>()) {
                                          out = s->value();
                                          return true;
                                      }
                                      if (const auto* t = o.getComponent<platform::Toggle>()) {
                                          out = t->isOn();
                                          return true;
                                      }
                                      return false;
                                  }};

const PropertyRegistrar fillProp{"fill", [](platform::GameObject& o, Json& out) {
                                     const auto* i = o.getComponent<platform::Image>();
                                     if (!i) return false;
                                     // Reported for any Image as it is stored, without a check
                                     // that the image is drawn partly filled.
                                     out = i->fillAmount();
                                     return true;
                                 }};

// A control: whether the player can use it; otherwise whether the graphic is enabled.
const PropertyRegistrar enabledProp{"enabled", [](platform::GameObject& o, Json& out) {
                                        // Returning here keeps a control's graphic out of the
                                        // answer: a control that is enabled but not interactable
                                        // gives false even when its graphic is enabled.
                                        if (const auto* s = o.getComponent<platform::Selectable>()) {
                                            out = s->enabled() && s->interactable();
                                            return true;
                                        }
                                        if (const auto* g = o.getComponent<platform::Graphic>()) {
                                            out = g->enabled();
                                            return true;
                                        }
                                        return false;
                                    }};

const PropertyRegistrar rectProp{"rect", [](platform::GameObject& o, Json& out) {
                                     const auto* rt = o.getComponent<platform::RectTransform>();
                                     if (!rt) return false;
                                     const auto r = rt->screenRect();
                                     // The property is also absent when the transform exists but
                                     // has no screen rectangle, the case that "click" reports as
                                     // not being on a canvas. A rectangle with no area is still
                                     // reported here, though "click" refuses it.
                                     if (!r) return false;
                                     out = Json{{"x", r->x}, {"y", r->y}, {"width", r->width}, {"height", r->height}};
                                     return true;
                                 }};

}  // namespace
}  // namespace gyro::app
