#include "platform/render/Material.h"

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
