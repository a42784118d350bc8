#pragma once
// Behaviour attached to a scene object. The World calls the hooks, in the frame order:
// awake when the object is first active, onEnable/onDisable on every change of
// active-and-enabled, start once before the first update or fixed update (never inside
// instantiate, so a caller can set fields in between), update, fixedUpdate, lateUpdate,
// onDestroy, and the trigger hooks from physics.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
class CloneMap;

class Component : public Object {
public:
    Component() = default;
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override;

    GameObject& gameObject() const { return *m_owner; }
    Transform& transform() const;

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    bool isActiveAndEnabled() const;
    bool destroyPending() const { return m_destroyPending; }
    bool started() const { return m_started; }

    // The class name without namespaces, e.g. "TunnelView".
    virtual std::string typeName() const;

    // A deep copy for instantiate; ComponentOf<> provides it through the copy constructor.
    virtual std::unique_ptr<Component> clone() const;
    // After a tree is copied, references into the source tree are moved to the copies.
    virtual void onCloned(const CloneMap& map) { (void)map; }

    virtual void awake() {}
    virtual void onEnable() {}
    virtual void start() {}
    virtual void update() {}
    virtual void fixedUpdate() {}
    virtual void lateUpdate() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onTriggerEnter(Collider& other) { (void)other; }
    virtual void onTriggerStay(Collider& other) { (void)other; }
    virtual void onTriggerExit(Collider& other) { (void)other; }

    // Delayed calls by name, on game time. They are dropped with the component.
    void invoke(const std::string& name, float delaySeconds, std::function<void()> fn);
    void invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn);
    void cancelInvoke(std::string_view name);
    void cancelInvoke();
    bool isInvoking(std::string_view name) const;

    // Runs the routine up to its first wait at once; it then resumes in the routine phase of
    // later frames. Routines stop when the object is deactivated or the component destroyed.
    RoutineId startRoutine(Routine routine);
    void stopRoutine(RoutineId id);
    void stopAllRoutines();

private:
    friend class World;
    friend class GameObject;
    GameObject* m_owner = nullptr;
    bool m_enabled = true;
    bool m_awoken = false;
    bool m_enabledCalled = false;  // onEnable delivered and not yet matched by onDisable
    bool m_started = false;
    bool m_startQueued = false;
    bool m_destroyPending = false;
    std::size_t m_liveIndex = static_cast<std::size_t>(-1);
};

namespace detail {
std::string shortTypeName(const std::type_info& type);
}

// Gives a component clone() through its copy constructor and its own type name.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
public:
    using Base::Base;
    std::unique_ptr<Component> clone() const override {
        if constexpr (std::is_copy_constructible_v<Derived>) {
            return std::make_unique<Derived>(static_cast<const Derived&>(*this));
        } else {
            return Base::clone();
        }
    }
    std::string typeName() const override { return detail::shortTypeName(typeid(Derived)); }
};

}  // namespace platform
