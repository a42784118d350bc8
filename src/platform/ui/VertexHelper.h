#pragma once
// The generated mesh of a UI graphic as the drawing sees it: a stream of quads, four vertices
// each (lower-left, upper-left, upper-right, lower-right), in the graphic's local space.
// Mesh modifiers on the graphic's object rework it each time it is built, before it is drawn.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/type_precision.hpp>

namespace platform {

using Color32 = glm::u8vec4;

struct UIVertex {
    glm::vec3 position{0.0f};
    Color32 color{255, 255, 255, 255};
    glm::vec2 uv0{0.0f};
};

class VertexHelper {
public:
    int currentVertCount() const { return static_cast<int>(m_vertices.size()); }
    // Out-of-range indices read a default vertex and are not written.
    void populateUIVertex(UIVertex& vertex, int i) const;
    void setUIVertex(const UIVertex& vertex, int i);
    void addQuad(const std::array<UIVertex, 4>& quad);
    // The quads as a triangle list, six vertices per quad (0 1 2, 2 3 0).
    void getUIVertexStream(std::vector<UIVertex>& stream) const;
    const std::vector<UIVertex>& vertices() const { return m_vertices; }

private:
    std::vector<UIVertex> m_vertices;
};

// A component that reworks the mesh of the graphic on its object.
class MeshModifier {
public:
    virtual ~MeshModifier() = default;
    virtual void modifyMesh(VertexHelper& vh) = 0;
};

}  // namespace platform
