#pragma once
// Layout walks up the tree on every query; finding Canvas and RectTransform (both final) by
// their exact type is much cheaper there than a cast through each component's hierarchy.

#include <type_traits>
#include <typeinfo>

#include "platform/core/GameObject.h"

namespace platform {

template <class T>
T* exactComponent(const GameObject& object) {
    static_assert(std::is_final_v<T>, "only a final class is found by its exact type");
    for (const auto& c : object.components()) {
        const Component& component = *c;
        if (!component.destroyPending() && typeid(component) == typeid(T)) return static_cast<T*>(c.get());
    }
    return nullptr;
}

}  // namespace platform
