/*
 * Finds or adds an object's listener, so repeated calls share one set of callbacks.
 */
#include "ui/EventTriggerListener.h"

#include "platform/core/GameObject.h"

namespace gyro {

EventTriggerListener* EventTriggerListener::Get(platform::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->getComponent<EventTriggerListener>()) return l;
    return go->addComponent<EventTriggerListener>();
}

}  // namespace gyro
