#pragma once
// Draws a mesh with a material at its object's transform.

#include <memory>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace platform {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material)
        : m_mesh(std::move(mesh)), m_sharedMaterial(std::move(material)) {}
    // Copies (instantiate) share the template's material until one asks for its own.
    MeshRenderer(const MeshRenderer& other)
        : ComponentOf<MeshRenderer>(other),
          m_mesh(other.m_mesh),
          m_sharedMaterial(other.m_sharedMaterial),
          m_ownsMaterial(false),
          m_sortingOrder(other.m_sortingOrder) {}

    const std::shared_ptr<Mesh>& mesh() const { return m_mesh; }
    void setMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }

    // The material as shared with other renderers.
    const std::shared_ptr<Material>& sharedMaterial() const { return m_sharedMaterial; }
    void setSharedMaterial(std::shared_ptr<Material> material) {
        m_sharedMaterial = std::move(material);
        m_ownsMaterial = false;
    }
    // This renderer's own material: the first call copies the shared one, so changes (a colour,
    // a texture) affect this renderer only.
    Material& material();

    // Meshes of a lower order are drawn first: opaque ones then front to back, transparent ones
    // back to front.
    int sortingOrder() const { return m_sortingOrder; }
    void setSortingOrder(int order) { m_sortingOrder = order; }

private:
    std::shared_ptr<Mesh> m_mesh;
    std::shared_ptr<Material> m_sharedMaterial;
    bool m_ownsMaterial = false;
    int m_sortingOrder = 0;
};

}  // namespace platform
