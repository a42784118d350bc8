#pragma once
// Triangle meshes: the game's models are built in code from these shapes.

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/resources/Asset.h"

namespace platform {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 0.0f, 1.0f};
    glm::vec2 uv{0.0f};
};

class Mesh final : public Asset {
public:
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles, counter-clockwise seen from outside

    // Bounds of the vertex positions (zero when empty).
    glm::vec3 boundsMin() const;
    glm::vec3 boundsMax() const;
    // How the mesh encloses space. A closed surface wound the same way all over (each piece of
    // it, for a mesh of several) shows only its front faces from outside: its back faces always
    // lie behind them, so a renderer may skip them. Anything else (an open tube, a flat card, a
    // surface wound both ways) is Open and is drawn from both sides. Corners are matched by
    // position to 1/4096 of a unit, so pieces whose seams carry their own vertices still close.
    enum class Hull { Open, OutwardCounterClockwise, OutwardClockwise };
    Hull hull() const;
    // Bumped on every change through the builders, so a renderer re-uploads it.
    std::uint64_t version() const { return m_version; }
    void touch() { ++m_version; }

    // Appends another mesh moved by `transform`.
    void append(const Mesh& other, const glm::mat4& transform = glm::mat4(1.0f));

    // An open tube along +z from z0 to z1, seen from inside (normals point to the axis).
    static Mesh tube(float radius, float z0, float z1, int sides, float uvTurns = 1.0f);
    // A wall across the tube: the ring between r0 and r1, from angle a0 to a1 degrees
    // (counter-clockwise from +x), `depth` thick along z, centred on z = 0.
    static Mesh ringSector(float r0, float r1, float depth, float a0Degrees, float a1Degrees, int steps);
    static Mesh box(const glm::vec3& size);
    static Mesh sphere(float radius, int rings, int sectors);
    // A square in the xy plane facing +z, side `size`.
    static Mesh quad(float size);

private:
    std::uint64_t m_version = 1;
};

}  // namespace platform
