/*
 * Looks up the layer number for a name on each update and stamps it on the object first, then
 * recursively on its whole subtree.
 */
#include "ui/UpdateLayer.h"

#include "platform/core/GameObject.h"
#include "platform/core/LayerMask.h"
#include "platform/log/Log.h"

namespace gyro {
namespace {

void setLayer(platform::Transform& t, int layer) {
    t.gameObject().setLayer(layer);
    for (platform::Transform* child : t.children()) setLayer(*child, layer);
}

}  // namespace

void UpdateLayer::update() {
    const int layer = platform::LayerMask::NameToLayer(m_layer);
    if (layer < 0) {
        // Warns only when the unknown name differs from the last one reported, not every frame.
        if (m_warned != m_layer)
            platform::log::warnf("UpdateLayer: \"{}\" is not a layer; the layers are left as they are", m_layer);
        m_warned = m_layer;
        return;
    }
    setLayer(transform(), layer);
}

}  // namespace gyro
