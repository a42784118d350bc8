/*
 * Keeps a shared triangle mesh and describes it in world space. Local bounds are measured once
 * when the mesh is set, so each later shape moves just eight corners instead of every vertex.
 */
#include "platform/physics/MeshCollider.h"

#include <limits>

#include "platform/log/Log.h"

namespace platform {

void MeshCollider::setMesh(std::shared_ptr<const CollisionMesh> mesh) {
    m_mesh = std::move(mesh);
    m_localMin = glm::vec3(std::numeric_limits<float>::max());
    m_localMax = -m_localMin;
    if (!m_mesh || m_mesh->vertices.empty()) {
        // Replaces the inverted starting extremes, which worldShape would otherwise carry into the
        // world box.
        m_localMin = m_localMax = glm::vec3(0.0f);
        return;
    }
    for (const auto& v : m_mesh->vertices) {
        m_localMin = glm::min(m_localMin, v);
        m_localMax = glm::max(m_localMax, v);
    }
    std::size_t bad = 0;
    for (auto i : m_mesh->indices)
        if (i >= m_mesh->vertices.size()) ++bad;
    if (bad || m_mesh->indices.size() % 3)
        log::warnf("mesh collider: {} indices out of range, {} left over; those triangles are ignored", bad,
                   m_mesh->indices.size() % 3);
}

WorldShape MeshCollider::worldShape(const glm::mat4& m) const {
    WorldShape w;
    // The default kind is None, which the sweep and overlap tests treat as touching nothing.
    if (!m_mesh) return w;
    w.kind = WorldShape::Kind::Mesh;
    // The shape borrows the mesh, so it must not outlive the last shared owner.
    w.mesh = m_mesh.get();
    w.matrix = m;
    w.aabbMin = glm::vec3(std::numeric_limits<float>::max());
    w.aabbMax = -w.aabbMin;
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 c{(k & 1) ? m_localMax.x : m_localMin.x, (k & 2) ? m_localMax.y : m_localMin.y,
                          (k & 4) ? m_localMax.z : m_localMin.z};
        const glm::vec3 p = glm::vec3(w.matrix * glm::vec4(c, 1.0f));
        w.aabbMin = glm::min(w.aabbMin, p);
        w.aabbMax = glm::max(w.aabbMax, p);
    }
    return w;
}

}  // namespace platform
