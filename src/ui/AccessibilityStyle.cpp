#include "ui/AccessibilityStyle.h"

#include "frame/EventsMgr.h"
#include "services/Accessibility.h"

namespace gyro {

// The key is registered first, so that a component that goes before its start detaches
// without a warning.
void AccessibilityStyle::awake() {
    Engine::EventsMgr& hub = Engine::EventsMgr::Instance();
    if (!hub.HasKey(kAccessibilityChanged)) hub.AddDelegate(kAccessibilityChanged);
}

void AccessibilityStyle::start() {
    restyle();
    Engine::EventsMgr::Instance().AttachEvent(kAccessibilityChanged, Engine::CommonEvent(this, &AccessibilityStyle::onChanged));
}

void AccessibilityStyle::onDestroy() {
    Engine::EventsMgr::Instance().DetachEvent(kAccessibilityChanged, Engine::CommonEvent(this, &AccessibilityStyle::onChanged));
}

void AccessibilityStyle::onChanged(const std::any&) { restyle(); }

}  // namespace gyro
