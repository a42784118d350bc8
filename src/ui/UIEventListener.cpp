/*
 * Finds an object's listener or adds one, so repeated Get calls share one listener and its
 * callbacks.
 */
#include "ui/UIEventListener.h"

#include "platform/core/GameObject.h"

namespace Util {

UIEventListener* UIEventListener::Get(platform::GameObject* go) {
    if (!go) return nullptr;
    if (auto* l = go->getComponent<UIEventListener>()) return l;
    return go->addComponent<UIEventListener>();
}

}  // namespace Util
