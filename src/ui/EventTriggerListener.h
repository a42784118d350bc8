#pragma once
// An event trigger that takes its seven pointer and selection events itself, as callbacks that
// get the object, instead of running the entries set on the trigger.

#include <functional>

#include "ui/EventRelay.h"

namespace gyro {

class EventTriggerListener : public platform::ComponentOf<EventTriggerListener, detail::RelayedEventTrigger> {
public:
    using VoidDelegate = std::function<void(platform::GameObject*)>;

    // The listener on `go`, added first when it has none; null for a null object.
    static EventTriggerListener* Get(platform::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect;

    void onPointerClick(platform::PointerEventData&) override { call(onClick); }
    void onPointerDown(platform::PointerEventData&) override { call(onDown); }
    void onPointerEnter(platform::PointerEventData&) override { call(onEnter); }
    void onPointerExit(platform::PointerEventData&) override { call(onExit); }
    void onPointerUp(platform::PointerEventData&) override { call(onUp); }
    void relay(detail::Relayed, platform::PointerEventData&) override { call(onSelect); }
    void onUpdateSelected(platform::PointerEventData&) override { call(onUpdateSelect); }

private:
    void call(const VoidDelegate& fn) {
        if (fn) fn(&gameObject());
    }
};

}  // namespace gyro
