#pragma once
// The listeners keep callback fields named like the handler functions of the event system
// (onSelect, onDrag...). A field would hide the function it must override, so these bases
// take those events and pass them on under another name.

#include "platform/ui/EventTrigger.h"
#include "platform/ui/PointerEventData.h"

namespace gyro::detail {

enum class Relayed { Select, Drag, Drop, Scroll };

class RelayBase {
public:
    virtual ~RelayBase() = default;
    virtual void relay(Relayed what, platform::PointerEventData& e) = 0;
};

class SelectRelay : public platform::SelectHandler, public virtual RelayBase {
public:
    void onSelect(platform::PointerEventData& e) final { relay(Relayed::Select, e); }
};
class DragRelay : public platform::DragHandler, public virtual RelayBase {
public:
    void onDrag(platform::PointerEventData& e) final { relay(Relayed::Drag, e); }
};
class DropRelay : public platform::DropHandler, public virtual RelayBase {
public:
    void onDrop(platform::PointerEventData& e) final { relay(Relayed::Drop, e); }
};
class ScrollRelay : public platform::ScrollHandler, public virtual RelayBase {
public:
    void onScroll(platform::PointerEventData& e) final { relay(Relayed::Scroll, e); }
};

// An event trigger whose select event comes back as relay().
class RelayedEventTrigger : public platform::EventTrigger, public virtual RelayBase {
public:
    void onSelect(platform::PointerEventData& e) final { relay(Relayed::Select, e); }
};

}  // namespace gyro::detail
