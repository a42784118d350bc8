#pragma once
// A listener of the event bus: a callable taking one argument (any object, possibly empty).
// Two listeners are equal when they call the same method on the same target, so a listener
// made afresh from the same method and object detaches one attached earlier. A listener made
// from a free function object is equal only to its own copies.

#include <any>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Object.h"

namespace Engine {

class CommonEvent {
public:
    using Fn = std::function<void(const std::any& data)>;

    // A free listener; its identity is fixed here and shared by its copies.
    explicit CommonEvent(Fn fn);

    // `method` on `target`. A target that is an engine object (component, scene object) is
    // observed weakly: once it is freed the listener does nothing and logs a warning.
    template <class T>
    CommonEvent(T* target, void (T::*method)(const std::any&)) {
        static_assert(sizeof(method) <= kMethodBytes, "member function pointer too large");
        m_target = target;
        std::memcpy(m_method.data(), &method, sizeof(method));
        m_methodType = &typeid(method);
        if constexpr (std::is_base_of_v<platform::Object, T>) {
            m_object = platform::Ref<platform::Object>(target);
            m_generation = target ? target->slotGeneration() : 0;
            m_observed = true;
            m_call = [ref = platform::Ref<T>(target), method](const std::any& data) {
                if (T* t = ref.get()) (t->*method)(data);
            };
        } else {
            m_call = [target, method](const std::any& data) { (target->*method)(data); };
        }
    }

    void operator()(const std::any& data) const;

    bool operator==(const CommonEvent& other) const;

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    Fn m_call;
    // Identity of a bound listener: target address (plus slot generation for engine objects,
    // so a new object at a reused address is a different target) and the method's bytes.
    const void* m_target = nullptr;
    std::uint32_t m_generation = 0;
    std::array<unsigned char, kMethodBytes> m_method{};
    const std::type_info* m_methodType = nullptr;
    platform::Ref<platform::Object> m_object;
    bool m_observed = false;
    // Identity of a free listener.
    std::uint64_t m_freeId = 0;
};

}  // namespace Engine
