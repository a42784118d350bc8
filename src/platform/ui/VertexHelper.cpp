/*
 * Stores quads as a flat run of vertices and expands them into triangles on request.
 */
#include "platform/ui/VertexHelper.h"

namespace platform {

void VertexHelper::populateUIVertex(UIVertex& vertex, int i) const {
    vertex = i >= 0 && i < currentVertCount() ? m_vertices[static_cast<std::size_t>(i)] : UIVertex{};
}

void VertexHelper::setUIVertex(const UIVertex& vertex, int i) {
    if (i >= 0 && i < currentVertCount()) m_vertices[static_cast<std::size_t>(i)] = vertex;
}

void VertexHelper::addQuad(const std::array<UIVertex, 4>& quad) { m_vertices.insert(m_vertices.end(), quad.begin(), quad.end()); }

void VertexHelper::getUIVertexStream(std::vector<UIVertex>& stream) const {
    stream.clear();
    // Two quads, 8 vertices, become 12: corners 0 and 2 are used twice since both triangles share
    // that diagonal.
    stream.reserve(m_vertices.size() / 4 * 6);
    for (std::size_t q = 0; q + 3 < m_vertices.size(); q += 4)
        for (std::size_t k : {0u, 1u, 2u, 2u, 3u, 0u}) stream.push_back(m_vertices[q + k]);
}

}  // namespace platform
