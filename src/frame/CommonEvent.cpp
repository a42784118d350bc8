/*
 * Calls a stored listener with its data, skipping it with a warning once an observed object is
 * gone, and compares listeners for equality.
 */
#include "frame/CommonEvent.h"

#include <atomic>

#include "platform/log/Log.h"

namespace Engine {

namespace {
std::atomic<std::uint64_t> g_nextFreeId{1};
}

CommonEvent::CommonEvent(Fn fn) : m_call(std::move(fn)), m_freeId(g_nextFreeId.fetch_add(1)) {}

void CommonEvent::operator()(const std::any& data) const {
    if (m_observed && !m_object) {
        platform::log::warn("event listener skipped: its object was destroyed without detaching");
        return;
    }
    if (m_call) m_call(data);
}

bool CommonEvent::operator==(const CommonEvent& other) const {
    // Ids count from 1, so zero marks a bound method, compared by target, generation and method
    // instead.
    if (m_freeId != 0 || other.m_freeId != 0) return m_freeId == other.m_freeId;
    return m_target == other.m_target && m_generation == other.m_generation && m_methodType && other.m_methodType &&
           *m_methodType == *other.m_methodType && m_method == other.m_method;
}

}  // namespace Engine
