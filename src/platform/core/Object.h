#pragma once
// Base of everything a weak handle can observe: scene objects and components.
// Each live object owns a slot in a process-wide table; a handle is (slot, generation) and
// reads as null once the object is freed, however the slot is reused later.

#include <cstdint>
#include <vector>

namespace platform {

class Object {
public:
    Object();
    // A copy is a new object with a fresh identity; nothing of the slot is copied.
    Object(const Object&);
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    std::uint32_t slotIndex() const { return m_slot; }
    std::uint32_t slotGeneration() const { return m_generation; }

    // Looks up a live object; null when the slot was freed or reused.
    static Object* lookup(std::uint32_t slot, std::uint32_t generation);

private:
    void acquireSlot();
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

// Observes an Object of type T without owning it.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {  // NOLINT(google-explicit-constructor): a handle is made from a pointer freely
        if (object) {
            m_slot = object->slotIndex();
            m_generation = object->slotGeneration();
        }
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

    T* get() const {
        if (m_generation == 0) return nullptr;
        return static_cast<T*>(Object::lookup(m_slot, m_generation));
    }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    bool operator==(const Ref& other) const { return get() == other.get(); }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* other) const { return get() == other; }
    void reset() { m_generation = 0; }

private:
    std::uint32_t m_slot = 0;
    std::uint32_t m_generation = 0;
};

}  // namespace platform
