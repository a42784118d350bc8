/*
 * Builds triangle meshes, joins them and works out whether a mesh encloses space. The static
 * builders fill a fresh Mesh, repeating positions wherever normals or texture coordinates must
 * differ, and append merges one mesh into another. hull undoes that repetition by matching corners
 * on position, checks that edges balance, then reads each connected piece's winding from its
 * signed volume. The order of indices therefore matters throughout.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <numeric>

#include <glm/gtc/constants.hpp>

namespace platform {

glm::vec3 Mesh::boundsMin() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::min(m, v.position);
    return m;
}

glm::vec3 Mesh::boundsMax() const {
    if (vertices.empty()) return glm::vec3(0.0f);
    glm::vec3 m = vertices.front().position;
    for (const auto& v : vertices) m = glm::max(m, v.position);
    return m;
}

Mesh::Hull Mesh::hull() const {
    if (indices.empty() || indices.size() % 3 != 0) return Hull::Open;
    // One id per distinct corner position.
    std::vector<std::uint32_t> corner(vertices.size());
    std::map<std::array<long long, 3>, std::uint32_t> ids;
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // Snaps positions to a grid: x = 0.5 and x = 0.50001 both give 2048, so they count as one
        // corner.
        const glm::vec3 p = vertices[i].position * 4096.0f;
        const std::array<long long, 3> key{std::llround(p.x), std::llround(p.y), std::llround(p.z)};
        corner[i] = ids.emplace(key, static_cast<std::uint32_t>(ids.size())).first->second;
    }
    std::vector<std::uint32_t> piece(ids.size());
    std::iota(piece.begin(), piece.end(), 0u);
    // Union-find: follows parents to the root that stands for a piece, shortening the path on the
    // way so later lookups are quick.
    auto pieceOf = [&piece](std::uint32_t c) {
        while (piece[c] != c) c = piece[c] = piece[piece[c]];
        return c;
    };
    // Closed and wound one way: every edge is crossed as often in one direction as in the other.
    std::map<std::pair<std::uint32_t, std::uint32_t>, int> edges;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        // Checked here for every triangle, so the volume pass below can index without testing
        // again.
        if (indices[t] >= vertices.size() || indices[t + 1] >= vertices.size() || indices[t + 2] >= vertices.size())
            return Hull::Open;
        const std::uint32_t c[3] = {corner[indices[t]], corner[indices[t + 1]], corner[indices[t + 2]]};
        if (c[0] == c[1] || c[1] == c[2] || c[0] == c[2]) continue;  // no area: no side to show
        for (int e = 0; e < 3; ++e) {
            const std::uint32_t from = c[e], to = c[(e + 1) % 3];
            // Two triangles wound alike cross their shared edge in opposite directions, so +1 and
            // -1 cancel; a border edge keeps a remainder. Going from corner 2 to 5 adds 1 to key
            // (2, 5), going from 5 to 2 takes 1 away.
            edges[std::minmax(from, to)] += from < to ? 1 : -1;
            piece[pieceOf(from)] = pieceOf(to);
        }
    }
    if (edges.empty()) return Hull::Open;
    for (const auto& [_, balance] : edges)
        if (balance != 0) return Hull::Open;
    // Which way each piece is wound: the sign of the volume it encloses.
    std::map<std::uint32_t, double> volume;
    for (std::size_t t = 0; t < indices.size(); t += 3) {
        const std::uint32_t c0 = corner[indices[t]], c1 = corner[indices[t + 1]], c2 = corner[indices[t + 2]];
        if (c0 == c1 || c1 == c2 || c0 == c2) continue;
        const glm::dvec3 a = vertices[indices[t]].position, b = vertices[indices[t + 1]].position,
                         c = vertices[indices[t + 2]].position;
        // Six times the signed volume of the tetrahedron between the origin and this triangle.
        // Over a closed piece the sum does not depend on where the origin lies: a box of side 2
        // gives 48, or -48 when wound inwards. The unions are finished by now, so each piece has
        // one final key.
        volume[pieceOf(c0)] += glm::dot(a, glm::cross(b, c));
    }
    const glm::dvec3 size = glm::dvec3(boundsMax() - boundsMin());
    const double extent = std::max({size.x, size.y, size.z});
    // Scaled by the cube of the largest side, so the test suits any mesh size: an extent of 2
    // gives 8e-6.
    const double flat = 1e-6 * extent * extent * extent;
    int outward = 0, inward = 0;
    for (const auto& [_, v] : volume) {
        if (std::abs(v) <= flat) return Hull::Open;  // a card with a face either side encloses nothing
        (v > 0 ? outward : inward)++;
    }
    if (outward && inward) return Hull::Open;
    return outward ? Hull::OutwardCounterClockwise : Hull::OutwardClockwise;
}

void Mesh::append(const Mesh& other, const glm::mat4& transform) {
    // Taken before any vertex is added, so the appended indices point at their own copies: with 24
    // vertices already here, index 3 becomes 27.
    const auto base = static_cast<std::uint32_t>(vertices.size());
    // The inverse transpose keeps normals perpendicular to their surface under uneven scaling; the
    // transform must be invertible.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vertex v : other.vertices) {
        v.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        v.normal = glm::normalize(normalMatrix * v.normal);
        vertices.push_back(v);
    }
    for (std::uint32_t i : other.indices) indices.push_back(base + i);
    touch();
}

Mesh Mesh::tube(float radius, float z0, float z1, int sides, float uvTurns) {
    Mesh m;
    sides = std::max(sides, 3);
    for (int ring = 0; ring < 2; ++ring) {
        const float z = ring == 0 ? z0 : z1;
        // One vertex more than there are sides: the last repeats the first position but has u =
        // uvTurns, so the texture does not run backwards across the seam.
        for (int s = 0; s <= sides; ++s) {
            const float a = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sides);
            const glm::vec3 dir(std::cos(a), std::sin(a), 0.0f);
            m.vertices.push_back({dir * radius + glm::vec3(0, 0, z),
                                  -dir,
                                  {uvTurns * static_cast<float>(s) / static_cast<float>(sides), static_cast<float>(ring)}});
        }
    }
    const auto row = static_cast<std::uint32_t>(sides + 1);
    for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sides); ++s) {
        // Wound so the inside faces are the front faces.
        m.indices.insert(m.indices.end(), {s, s + row, s + 1, s + 1, s + row, s + row + 1});
    }
    return m;
}

Mesh Mesh::ringSector(float r0, float r1, float depth, float a0Degrees, float a1Degrees, int steps) {
    Mesh m;
    steps = std::max(steps, 1);
    const float a0 = glm::radians(a0Degrees), a1 = glm::radians(a1Degrees);
    const float h = depth * 0.5f;
    // Corners must come counter-clockwise as seen from the side n points to. Each quad has its own
    // four vertices, so neighbouring faces keep separate normals.
    auto addQuad = [&m](glm::vec3 p0, glm::vec3 p1, glm::vec3 p2, glm::vec3 p3, glm::vec3 n) {
        const auto b = static_cast<std::uint32_t>(m.vertices.size());
        m.vertices.push_back({p0, n, {0, 0}});
        m.vertices.push_back({p1, n, {1, 0}});
        m.vertices.push_back({p2, n, {1, 1}});
        m.vertices.push_back({p3, n, {0, 1}});
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    };
    for (int i = 0; i < steps; ++i) {
        const float t0 = a0 + (a1 - a0) * static_cast<float>(i) / static_cast<float>(steps);
        // The same formula as the next step's t0, so segments meet exactly: 0 to 90 degrees in 3
        // steps cuts at 30 and 60.
        const float t1 = a0 + (a1 - a0) * static_cast<float>(i + 1) / static_cast<float>(steps);
        const glm::vec3 d0(std::cos(t0), std::sin(t0), 0), d1(std::cos(t1), std::sin(t1), 0);
        const glm::vec3 front(0, 0, -h), back(0, 0, h);
        addQuad(d0 * r0 + front, d1 * r0 + front, d1 * r1 + front, d0 * r1 + front, {0, 0, -1});  // faces the ball
        addQuad(d0 * r1 + back, d1 * r1 + back, d1 * r0 + back, d0 * r0 + back, {0, 0, 1});
        addQuad(d0 * r0 + back, d1 * r0 + back, d1 * r0 + front, d0 * r0 + front, -(d0 + d1) * 0.5f);  // inner rim
        addQuad(d0 * r1 + front, d1 * r1 + front, d1 * r1 + back, d0 * r1 + back, (d0 + d1) * 0.5f);
    }
    // End caps close the wall at both angles; with a0 below a1, n0 and n1 point away from the
    // sector.
    const glm::vec3 s0(std::cos(a0), std::sin(a0), 0), s1(std::cos(a1), std::sin(a1), 0);
    const glm::vec3 n0(std::sin(a0), -std::cos(a0), 0), n1(-std::sin(a1), std::cos(a1), 0);
    addQuad(s0 * r0 + glm::vec3(0, 0, h), s0 * r0 + glm::vec3(0, 0, -h), s0 * r1 + glm::vec3(0, 0, -h),
            s0 * r1 + glm::vec3(0, 0, h), n0);
    addQuad(s1 * r0 + glm::vec3(0, 0, -h), s1 * r0 + glm::vec3(0, 0, h), s1 * r1 + glm::vec3(0, 0, h),
            s1 * r1 + glm::vec3(0, 0, -h), n1);
    return m;
}

Mesh Mesh::box(const glm::vec3& size) {
    Mesh m;
    const glm::vec3 h = size * 0.5f;
    const glm::vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const auto b = static_cast<std::uint32_t>(m.vertices.size());
        const glm::vec3 c = n * h;
        // For size (2, 4, 6) the +x face has du = (0, 2, 0) and dv = (0, 0, 3), so its first
        // corner is (1, -2, -3).
        const glm::vec3 du = u * h, dv = v * h;
        m.vertices.push_back({c - du - dv, n, {0, 0}});
        m.vertices.push_back({c + du - dv, n, {1, 0}});
        m.vertices.push_back({c + du + dv, n, {1, 1}});
        m.vertices.push_back({c - du + dv, n, {0, 1}});
        // u x v = n: counter-clockwise seen from outside.
        m.indices.insert(m.indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    return m;
}

Mesh Mesh::sphere(float radius, int rings, int sectors) {
    Mesh m;
    rings = std::max(rings, 2);
    sectors = std::max(sectors, 3);
    for (int r = 0; r <= rings; ++r) {
        // phi runs from 0 at the +y pole to pi at the -y pole, so the first and last rows each
        // shrink to a point.
        const float phi = glm::pi<float>() * static_cast<float>(r) / static_cast<float>(rings);
        for (int s = 0; s <= sectors; ++s) {
            const float theta = glm::two_pi<float>() * static_cast<float>(s) / static_cast<float>(sectors);
            const glm::vec3 n(std::sin(phi) * std::cos(theta), std::cos(phi), std::sin(phi) * std::sin(theta));
            m.vertices.push_back(
                {n * radius,
                 n,
                 {static_cast<float>(s) / static_cast<float>(sectors), static_cast<float>(r) / static_cast<float>(rings)}});
        }
    }
    const auto row = static_cast<std::uint32_t>(sectors + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(sectors); ++s) {
            // b is the vertex below a in the next row. In the rows touching a pole, one triangle
            // of each pair has no area, and hull skips it.
            const std::uint32_t a = r * row + s, b = a + row;
            m.indices.insert(m.indices.end(), {a, a + 1, b, a + 1, b + 1, b});
        }
    return m;
}

// The four border edges have no partner, so hull reports Open.
Mesh Mesh::quad(float size) {
    Mesh m;
    const float h = size * 0.5f;
    m.vertices = {{{-h, -h, 0}, {0, 0, 1}, {0, 0}},
                  {{h, -h, 0}, {0, 0, 1}, {1, 0}},
                  {{h, h, 0}, {0, 0, 1}, {1, 1}},
                  {{-h, h, 0}, {0, 0, 1}, {0, 1}}};
    m.indices = {0, 1, 2, 0, 2, 3};
    return m;
}

}  // namespace platform
