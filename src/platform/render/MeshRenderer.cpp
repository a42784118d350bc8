/*
 * Gives a renderer its own material on first request, then returns that one until
 * setSharedMaterial clears the ownership flag.
 */
#include "platform/render/MeshRenderer.h"

namespace platform {

Material& MeshRenderer::material() {
    if (!m_ownsMaterial) {
        m_sharedMaterial =
            m_sharedMaterial ? std::make_shared<Material>(*m_sharedMaterial) : std::make_shared<Material>("Game/Lit");
        m_ownsMaterial = true;
    }
    return *m_sharedMaterial;
}

}  // namespace platform
