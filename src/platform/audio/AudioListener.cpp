/*
 * Finds the listener by visiting the world's objects and keeping the first enabled one whose
 * object is active in the hierarchy.
 */
#include "platform/audio/AudioListener.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

AudioListener* AudioListener::find(const World& world) {
    AudioListener* found = nullptr;
    world.forEachObject([&found](GameObject& o) {
        if (found || !o.activeInHierarchy()) return;
        if (auto* l = o.getComponent<AudioListener>(); l && l->enabled()) found = l;
    });
    return found;
}

}  // namespace platform
