/*
 * Looks up material parameters by name and keeps one process-wide table that numbers those names.
 * propertyToID adds to the table and propertyName reads it back, both under its mutex, so an id
 * means the same name for every material and thread.
 */
#include "platform/render/Material.h"

#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace platform {

float Material::getFloat(const std::string& name) const {
    auto it = m_floats.find(name);
    return it == m_floats.end() ? 0.0f : it->second;
}

glm::vec4 Material::getVector(const std::string& name) const {
    auto it = m_vectors.find(name);
    return it == m_vectors.end() ? glm::vec4(0.0f) : it->second;
}

}  // namespace platform

namespace platform {
namespace {

// Names are interned once and never removed, so an id stays valid for the whole process.
struct PropertyNames {
    std::mutex lock;
    // A deque, because push_back leaves existing elements in place: propertyName returns
    // references that are used after its lock is released.
    std::deque<std::string> names;
    std::unordered_map<std::string, int> ids;
};
PropertyNames& propertyNames() {
    static PropertyNames p;
    return p;
}

}  // namespace

int Material::propertyToID(const std::string& name) {
    PropertyNames& p = propertyNames();
    std::lock_guard guard(p.lock);
    // The new id is the count of names so far, which is also its index in names: first 0, then 1.
    auto [it, added] = p.ids.try_emplace(name, static_cast<int>(p.names.size()));
    if (added) p.names.push_back(name);
    return it->second;
}

const std::string& Material::propertyName(int id) {
    static const std::string none;
    PropertyNames& p = propertyNames();
    std::lock_guard guard(p.lock);
    return id >= 0 && static_cast<std::size_t>(id) < p.names.size() ? p.names[static_cast<std::size_t>(id)] : none;
}

}  // namespace platform
