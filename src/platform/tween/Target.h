#pragma once
// What a tween or sequence is bound to: it dies with this object.

#include "platform/core/Object.h"

namespace platform {
class Component;
class GameObject;
class Transform;
}  // namespace platform

namespace platform::tween {

struct Target {
    Target(GameObject& object);    // NOLINT(google-explicit-constructor): targets convert freely
    Target(Component& component);  // NOLINT(google-explicit-constructor)
    Target(Transform& transform);  // NOLINT(google-explicit-constructor)

    bool alive() const { return object.get() != nullptr; }

    Ref<Object> object;           // the tweened object: a component or a scene object
    GameObject* owner = nullptr;  // the scene object it lives on (an identity, never read when dead)
};

}  // namespace platform::tween
