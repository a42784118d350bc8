/*
 * Checks the contact arithmetic on its own, without a world: small helpers build shapes, which go
 * straight to the sweep of a moving sphere or to the overlap test. Expected values are worked out
 * by hand or, for random triangles, found by a slow walk along the path that serves as a second
 * answer.
 */
#include <cmath>
#include <memory>
#include <random>

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/physics/ContactGeometry.h"

namespace {

using platform::CollisionMesh;
using platform::WorldShape;
namespace geometry = platform::geometry;

WorldShape sphere(glm::vec3 c, float r) {
    WorldShape s;
    s.kind = WorldShape::Kind::Sphere;
    s.center = c;
    s.radius = r;
    return s;
}

// half holds half extents, so {1, 1, 1} is a cube of side 2. The turn about the y axis goes into
// the box's axes and leaves the centre alone.
WorldShape box(glm::vec3 c, glm::vec3 half, float yawDegrees = 0.0f) {
    WorldShape s;
    s.kind = WorldShape::Kind::Box;
    s.center = c;
    s.half = half;
    s.axes = glm::mat3(glm::rotate(glm::mat4(1.0f), glm::radians(yawDegrees), glm::vec3(0, 1, 0)));
    return s;
}

// A square of side 2 in the plane z = 0 of its local space, placed by `m`.
std::shared_ptr<CollisionMesh> square() {
    auto m = std::make_shared<CollisionMesh>();
    m->vertices = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    m->indices = {0, 1, 2, 0, 2, 3};
    return m;
}

// Keeps only a pointer to the mesh, so the mesh must outlive the shape; the tests hold it in a
// local variable meanwhile.
WorldShape mesh(const CollisionMesh& m, const glm::mat4& place) {
    WorldShape s;
    s.kind = WorldShape::Kind::Mesh;
    s.mesh = &m;
    s.matrix = place;
    return s;
}

// A sphere of radius 0.5 moving from z = 0 to z = 10 along the axis.
TEST(PhysicsGeometry, FirstContactAlongThePath) {
    const auto quad = square();
    struct Case {
        const char* what;
        WorldShape shape;
        float expected;  // fraction of the path; < 0 for no contact
    };
    // The path is 10 long, so a fraction is the contact z over 10. The box face at z = 4 is met
    // when the centre is 0.5 short of it, at 3.5, giving 0.35; turned 45 degrees, its edge stands
    // at 5 - sqrt(2), giving about 0.309. Touching at the start gives 0, not a miss.
    const Case cases[] = {
        {"box face", box({0, 0, 5}, {1, 1, 1}), 0.35f},
        {"box turned 45 degrees meets its edge", box({0, 0, 5}, {1, 1, 1}, 45.0f), (4.5f - std::sqrt(2.0f)) / 10.0f},
        {"box beside the path", box({2, 0, 5}, {1, 1, 1}), -1.0f},
        // Nearest point is the edge at x = 0.4: 0.4^2 + 0.3^2 = 0.5^2 at z = 3.7.
        {"box grazed within the radius", box({1.4f, 0, 5}, {1, 1, 1}), 0.37f},
        {"sphere", sphere({0, 0, 5}, 1.0f), 0.35f},
        {"sphere off to the side", sphere({0, 1.6f, 5}, 1.0f), -1.0f},
        {"already touching at the start", box({0, 0, 0.4f}, {1, 1, 0.1f}), 0.0f},
        {"box behind the start", box({0, 0, -2}, {1, 1, 1}), -1.0f},
        {"mesh square across the path", mesh(*quad, glm::translate(glm::mat4(1.0f), {0, 0, 5})), 0.45f},
        {"mesh square scaled away from the path",
         mesh(*quad, glm::scale(glm::translate(glm::mat4(1.0f), {3, 0, 5}), {0.5f, 1, 1})), -1.0f},
        {"mesh square edge-on to the path",
         mesh(*quad, glm::rotate(glm::translate(glm::mat4(1.0f), {0, 0, 5}), glm::radians(90.0f), {0, 1, 0})), 0.35f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto t = geometry::sweepSphere({0, 0, 0}, {0, 0, 10}, 0.5f, c.shape);
        if (c.expected < 0.0f) {
            // The value is streamed only if the expectation fails, which is when t holds one, so
            // an empty t is not dereferenced.
            EXPECT_FALSE(t.has_value()) << *t;
        } else {
            ASSERT_TRUE(t.has_value());
            EXPECT_NEAR(*t, c.expected, 1e-4f);
        }
    }
}

// The sweep against triangles solves for face, edge and corner contacts; every answer must agree
// with a fine walk along the path (a first touch found to within 1/4000 of the path).
TEST(PhysicsGeometry, TriangleSweepAgreesWithAWalkAlongThePath) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> u(-3.0f, 3.0f);
    auto tri = std::make_shared<CollisionMesh>();
    tri->indices = {0, 1, 2};
    int hits = 0, misses = 0;
    for (int k = 0; k < 300; ++k) {
        // Heights are flattened to within 0.9 of z = 0, while paths start at 3 or higher and end
        // at -3 or lower, with a radius of at most 0.5. So no path starts in contact, and each
        // passes through the triangle's range of heights.
        tri->vertices = {{u(rng), u(rng), u(rng) * 0.3f}, {u(rng), u(rng), u(rng) * 0.3f}, {u(rng), u(rng), u(rng) * 0.3f}};
        const glm::vec3 from{u(rng), u(rng), u(rng) + 6.0f}, to{u(rng), u(rng), u(rng) - 6.0f};
        const float r = 0.2f + 0.1f * std::abs(u(rng));
        const auto got = geometry::sweepSphere(from, to, r, mesh(*tri, glm::mat4(1.0f)));
        std::optional<float> walked;
        constexpr int kSamples = 4000;
        // Stops at the first sample within the radius, which can lie up to one sample behind the
        // true contact; the 1 / kSamples in the tolerance below allows for that.
        for (int i = 0; i <= kSamples && !walked; ++i) {
            const float t = static_cast<float>(i) / kSamples;
            const glm::vec3 p = from + (to - from) * t;
            const auto& v = tri->vertices;
            if (glm::length(p - geometry::closestPointOnTriangle(p, v[0], v[1], v[2])) <= r) walked = t;
        }
        SCOPED_TRACE(k);
        ASSERT_EQ(got.has_value(), walked.has_value());
        if (got) {
            EXPECT_NEAR(*got, *walked, 1.0f / kSamples + 1e-4f);
            ++hits;
        } else {
            ++misses;
        }
    }
    EXPECT_GT(hits, 50) << "the cases should both hit and miss";
    EXPECT_GT(misses, 50);
}

TEST(PhysicsGeometry, ShapesThatStandStill) {
    const auto quad = square();
    struct Case {
        const char* what;
        WorldShape a, b;
        bool overlap;
    };
    // For the turned box the gap shows along the diagonal: the centres are 2.2 * sqrt(2), about
    // 3.11, apart there, while the boxes reach 1.41 and 1, together 2.41. Exact contact counts as
    // overlap: the sphere at height 0.3 has radius 0.3.
    const Case cases[] = {
        {"boxes apart", box({0, 0, 0}, {1, 1, 1}), box({2.5f, 0, 0}, {1, 1, 1}), false},
        {"boxes overlapping", box({0, 0, 0}, {1, 1, 1}), box({1.5f, 0.5f, 0}, {1, 1, 1}), true},
        // Their bounding boxes overlap; only an axis of a turned box separates them.
        {"turned box near a corner", box({0, 0, 0}, {1, 1, 1}), box({2.2f, 0, 2.2f}, {1, 1, 1}, 45.0f), false},
        {"box crossing a mesh square", box({0, 0, 0.05f}, {0.5f, 0.5f, 0.1f}), mesh(*quad, glm::mat4(1.0f)), true},
        {"box above a mesh square", box({0, 0, 0.5f}, {0.5f, 0.5f, 0.1f}), mesh(*quad, glm::mat4(1.0f)), false},
        {"sphere inside a box", sphere({0.2f, 0, 0}, 0.1f), box({0, 0, 0}, {1, 1, 1}), true},
        {"sphere touching a mesh square", sphere({0.5f, 0.5f, 0.3f}, 0.3f), mesh(*quad, glm::mat4(1.0f)), true},
        {"sphere past a mesh square's edge", sphere({1.5f, 0, 0}, 0.3f), mesh(*quad, glm::mat4(1.0f)), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(geometry::overlaps(c.a, c.b), c.overlap);
        EXPECT_EQ(geometry::overlaps(c.b, c.a), c.overlap);
    }
}

}  // namespace
