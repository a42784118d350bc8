/*
 * Maps each string key to a shared, immutable list of listeners. Attaching and detaching build a
 * new list and swap it in, while a trigger walks the list it took at the start.
 */
#include "frame/EventsMgr.h"

#include <algorithm>
#include <stdexcept>

#include "platform/log/Log.h"

namespace Engine {

std::unique_ptr<EventsMgr> EventsMgr::m_instance;

namespace {
// Its identity is shared by the copies in all chains and cannot be rebuilt elsewhere, so detaching
// some other listener leaves it in place.
const CommonEvent& doNothing() {
    static const CommonEvent listener{[](const std::any&) {}};
    return listener;
}
}  // namespace

EventsMgr& EventsMgr::Instance() {
    if (!m_instance) m_instance.reset(new EventsMgr());
    return *m_instance;
}

void EventsMgr::AddDelegate(const std::string& key) {
    if (m_dicEvents.count(key)) throw std::invalid_argument("event key already present: " + key);
    m_dicEvents.emplace(key, std::make_shared<const std::vector<CommonEvent>>(1, doNothing()));
}

// The reference stays good while other keys are added, because unordered_map does not move its
// elements when it rehashes.
EventsMgr::Chain& EventsMgr::chainFor(const std::string& key) {
    auto it = m_dicEvents.find(key);
    if (it == m_dicEvents.end()) {
        AddDelegate(key);
        it = m_dicEvents.find(key);
    }
    return it->second;
}

void EventsMgr::AttachEvent(const std::string& strEventKey, const CommonEvent& attachEvent) {
    Chain& chain = chainFor(strEventKey);
    auto next = std::make_shared<std::vector<CommonEvent>>(*chain);
    next->push_back(attachEvent);
    chain = std::move(next);
}

void EventsMgr::DetachEvent(const std::string& strEventKey, const CommonEvent& attachEvent) {
    auto it = m_dicEvents.find(strEventKey);
    if (it == m_dicEvents.end()) {
        platform::log::warn("没有这个定义的事件:" + strEventKey);
        return;
    }
    const auto& members = *it->second;
    // No match: the current chain stays, and no copy is made.
    if (std::find(members.begin(), members.end(), attachEvent) == members.end()) return;
    auto next = std::make_shared<std::vector<CommonEvent>>();
    next->reserve(members.size());
    for (const CommonEvent& m : members)
        if (!(m == attachEvent)) next->push_back(m);
    it->second = std::move(next);
}

// Triggering an unseen key also adds it, so HasKey() is true afterwards.
void EventsMgr::TriggerEvent(const std::string& strEventKey, const std::any& param) {
    // Holding the chain keeps it alive and unchanged while listeners attach or detach.
    const Chain chain = chainFor(strEventKey);
    // If A and B are attached and A detaches B, B is still called in this pass.
    for (const CommonEvent& listener : *chain) listener(param);
}

}  // namespace Engine
