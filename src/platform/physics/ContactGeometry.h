#pragma once
// World-space shapes of trigger colliders and the tests between them: the first moment a moving
// sphere touches a shape along a straight path, and overlap tests for shapes that do not sweep.

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

namespace platform {

// Triangles in the collider's local space.
struct CollisionMesh {
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle
};

struct WorldShape {
    enum class Kind { None, Sphere, Box, Mesh };
    Kind kind = Kind::None;
    glm::vec3 center{0.0f};  // sphere and box
    float radius = 0.0f;     // sphere
    glm::mat3 axes{1.0f};    // box: its unit axes as columns
    glm::vec3 half{0.0f};    // box: half extents along them
    glm::mat4 matrix{1.0f};  // mesh: local to world
    const CollisionMesh* mesh = nullptr;
    glm::vec3 aabbMin{0.0f};
    glm::vec3 aabbMax{0.0f};
};

namespace geometry {

glm::vec3 closestPointOnBox(const WorldShape& box, const glm::vec3& p);
glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c);

// The earliest fraction t in [0, 1] of the path from -> to at which a sphere of this radius
// touches the shape; none when it never does. 0 when it touches at the start.
std::optional<float> sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, const WorldShape& shape);

// Whether two shapes overlap as they stand (touching counts). Mesh against mesh never overlaps.
bool overlaps(const WorldShape& a, const WorldShape& b);

}  // namespace geometry
}  // namespace platform
