#pragma once
// Pointer, selection, drag, drop and scroll events of an object as plain callbacks that get
// the object. Like any drag handler it keeps drags from reaching the object's ancestors.

#include <functional>

#include "platform/core/Component.h"
#include "platform/ui/PointerEventData.h"
#include "ui/EventRelay.h"

namespace Util {

class UIEventListener : public platform::ComponentOf<UIEventListener>,
                        public platform::PointerClickHandler,
                        public platform::PointerDownHandler,
                        public platform::PointerEnterHandler,
                        public platform::PointerExitHandler,
                        public platform::PointerUpHandler,
                        public gyro::detail::SelectRelay,
                        public platform::UpdateSelectedHandler,
                        public platform::DeselectHandler,
                        public gyro::detail::DragRelay,
                        public platform::EndDragHandler,
                        public gyro::detail::DropRelay,
                        public gyro::detail::ScrollRelay {
public:
    using VoidDelegate = std::function<void(platform::GameObject*)>;

    // The listener on `go`, added first when it has none; null for a null object.
    static UIEventListener* Get(platform::GameObject* go);

    VoidDelegate onClick, onDown, onEnter, onExit, onUp, onSelect, onUpdateSelect, onDeSelect, onDrag, onDragEnd, onDrop,
        onScroll;
    // Kept for templates that set it; the platform has no navigation-move event that calls it.
    VoidDelegate onMove;

    void onPointerClick(platform::PointerEventData&) override { call(onClick); }
    void onPointerDown(platform::PointerEventData&) override { call(onDown); }
    void onPointerEnter(platform::PointerEventData&) override { call(onEnter); }
    void onPointerExit(platform::PointerEventData&) override { call(onExit); }
    void onPointerUp(platform::PointerEventData&) override { call(onUp); }
    void onUpdateSelected(platform::PointerEventData&) override { call(onUpdateSelect); }
    void onDeselect(platform::PointerEventData&) override { call(onDeSelect); }
    void onEndDrag(platform::PointerEventData&) override { call(onDragEnd); }
    void relay(gyro::detail::Relayed what, platform::PointerEventData&) override {
        using gyro::detail::Relayed;
        call(what == Relayed::Select ? onSelect : what == Relayed::Drag ? onDrag : what == Relayed::Drop ? onDrop : onScroll);
    }

private:
    void call(const VoidDelegate& fn) {
        if (fn) fn(&gameObject());
    }
};

}  // namespace Util
