#pragma once
// A live world with a canvas at scale 1 on the 720x1280 screen (canvas units are pixels) and
// pointer input fed through the real input path, one event per frame.

#include <string>

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"
#include "platform/render/Rect.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "support/TestWorld.h"

namespace ui_tests {

class PointerWorld : public testing_support::TestWorld {
protected:
    platform::GameObject* makeCanvas(const std::string& name = "Canvas") {
        auto* o = world.createObject(name);
        o->addComponent<platform::RectTransform>();
        o->addComponent<platform::Canvas>();
        world.service<platform::EventSystem>();
        return o;
    }
    // A box placed by its lower-left corner, with an image that takes the pointer.
    platform::GameObject* box(platform::GameObject* parent, const std::string& name, platform::Rect r) {
        auto* o = parent->createChild(name);
        auto* rt = o->addComponent<platform::RectTransform>();
        rt->setAnchors({0, 0}, {0, 0});
        rt->setPivot({0, 0});
        rt->setSizeDelta({r.width, r.height});
        rt->setAnchoredPosition({r.x, r.y});
        o->addComponent<platform::Image>();
        return o;
    }
    void pointer(const platform::InputEvent& e, float dt = 1.0f / 60.0f) {
        world.service<platform::Input>().scripted().queue(e);
        frames(1, dt);
    }
    void press(float x, float y) { pointer(platform::InputEvent::pointerDown({x, y})); }
    void move(float x, float y) { pointer(platform::InputEvent::pointerMove({x, y})); }
    void release(float x, float y) { pointer(platform::InputEvent::pointerUp({x, y})); }
    void tap(float x, float y) {
        press(x, y);
        release(x, y);
    }
    // A drag from (x0, y) to (x1, y) in `steps` moves.
    void drag(float x0, float x1, float y, int steps = 4) {
        press(x0, y);
        for (int i = 1; i <= steps; ++i) move(x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(steps), y);
        release(x1, y);
    }
};

}  // namespace ui_tests
