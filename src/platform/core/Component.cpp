/*
 * Forwards a component's requests to the World of its owning object, which holds the delayed calls
 * and routines. A component without an owner can still be enabled or disabled and asked about its
 * state, but invoke and startRoutine stop the program there. The end of the file turns a C++ type
 * into the short name that typeName returns.
 */
#include "platform/core/Component.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

// Only the enabled flag is carried over; owner and life-cycle flags take their defaults, so a copy
// starts unattached, not awoken and not started.
Component::Component(const Component& other) : Object(other), m_enabled(other.m_enabled) {}

Component::~Component() = default;

Transform& Component::transform() const { return m_owner->transform(); }

void Component::setEnabled(bool enabled) {
    if (m_enabled == enabled) return;
    m_enabled = enabled;
    // The flag is changed before the World is told, so isActiveAndEnabled() already gives the new
    // answer during this call.
    if (m_owner) m_owner->world().componentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const { return m_enabled && m_owner && m_owner->activeInHierarchy(); }

std::string Component::typeName() const { return detail::shortTypeName(typeid(*this)); }

// Null means the type cannot be copied; ComponentOf falls back to this for types without a copy
// constructor.
std::unique_ptr<Component> Component::clone() const { return nullptr; }

void Component::invoke(const std::string& name, float delaySeconds, std::function<void()> fn) {
    invokeRepeating(name, delaySeconds, 0.0f, std::move(fn));
}

void Component::invokeRepeating(const std::string& name, float delaySeconds, float repeatSeconds, std::function<void()> fn) {
    GYRO_ASSERT(m_owner != nullptr, "invoke on a component without an object");
    World& w = m_owner->world();
    World::Invoke inv;
    inv.owner = Ref<Component>(this);
    inv.name = name;
    // At game time 10 a delay of 2.5 gives 12.5; a zero, negative or NaN delay gives 10.
    inv.due = w.m_time.time + (delaySeconds > 0.0f ? delaySeconds : 0.0f);
    inv.repeat = repeatSeconds > 0.0f ? repeatSeconds : 0.0f;
    inv.fn = std::move(fn);
    // The rising number records the order of the calls, which tells apart those with the same due
    // time.
    inv.order = w.m_invokeOrder++;
    w.m_invokes.push_back(std::move(inv));
}

// Entries are marked, not erased, so the World's list keeps its size and positions; isInvoking()
// already treats a marked entry as gone.
void Component::cancelInvoke(std::string_view name) {
    if (!m_owner) return;
    for (auto& inv : m_owner->world().m_invokes)
        if (inv.owner.get() == this && inv.name == name) inv.cancelled = true;
}

void Component::cancelInvoke() {
    if (!m_owner) return;
    for (auto& inv : m_owner->world().m_invokes)
        if (inv.owner.get() == this) inv.cancelled = true;
}

bool Component::isInvoking(std::string_view name) const {
    if (!m_owner) return false;
    for (const auto& inv : m_owner->world().m_invokes)
        if (!inv.cancelled && inv.owner.get() == this && inv.name == name) return true;
    return false;
}

RoutineId Component::startRoutine(Routine routine) {
    GYRO_ASSERT(m_owner != nullptr, "startRoutine on a component without an object");
    return m_owner->world().addRoutine(*this, std::move(routine));
}

void Component::stopRoutine(RoutineId id) {
    if (m_owner) m_owner->world().stopRoutine(id);
}

void Component::stopAllRoutines() {
    if (m_owner) m_owner->world().stopRoutinesOf(*this);
}

namespace detail {

std::string shortTypeName(const std::type_info& type) {
    int status = 0;
    // __cxa_demangle allocates with malloc, so the result must go to free. If it fails, the raw
    // type name is used.
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? demangled.get() : type.name();
    // Drop template arguments' noise and namespaces: "gyro::TunnelView" -> "TunnelView".
    const auto lt = name.find('<');
    const std::string head = lt == std::string::npos ? name : name.substr(0, lt);
    const auto colon = head.rfind("::");
    if (colon != std::string::npos) name = name.substr(colon + 2);
    return name;
}

}  // namespace detail
}  // namespace platform
