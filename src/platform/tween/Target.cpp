/*
 * Picks the object whose life a tween follows and its owner; a transform is represented by its
 * game object.
 */
#include "platform/tween/Target.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace platform::tween {

Target::Target(GameObject& o) : object(&o), owner(&o) {}
Target::Target(Component& c) : object(&c), owner(&c.gameObject()) {}
Target::Target(Transform& t) : object(&t.gameObject()), owner(&t.gameObject()) {}

}  // namespace platform::tween
