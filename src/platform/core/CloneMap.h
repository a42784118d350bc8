#pragma once
// During instantiate: which copy stands for which original, so that references held inside
// a template tree point into the new tree afterwards.

#include <unordered_map>

#include "platform/core/Object.h"

namespace platform {

class CloneMap {
public:
    void add(const Object* original, Object* copy) { m_map[original] = copy; }

    // The copy of the referenced object if it was part of the copied tree, else the reference
    // unchanged (it points outside the tree).
    template <class T>
    Ref<T> remap(const Ref<T>& ref) const {
        T* target = ref.get();
        if (!target) return {};
        auto it = m_map.find(target);
        return it == m_map.end() ? ref : Ref<T>(static_cast<T*>(it->second));
    }
    template <class T>
    T* remap(T* raw) const {
        if (!raw) return nullptr;
        auto it = m_map.find(raw);
        return it == m_map.end() ? raw : static_cast<T*>(it->second);
    }

private:
    std::unordered_map<const Object*, Object*> m_map;
};

}  // namespace platform
