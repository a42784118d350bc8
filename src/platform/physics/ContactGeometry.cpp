/*
 * Finds when a sphere moving in a straight line first touches a world-space shape, and whether two
 * shapes overlap as they stand. Sweeps against spheres and boxes search numerically on the
 * distance along the path, while sweeps against meshes solve quadratics and plane equations for
 * each nearby triangle. Overlap tests compare closest distances when a sphere is involved, and
 * look for a separating axis between a box and a box or triangle. Mesh queries first drop the
 * triangles whose bounds miss the query's box. No state is kept between calls.
 */
#include "platform/physics/ContactGeometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace platform::geometry {

namespace {

constexpr int kMinimiseSteps = 48;  // ternary search: (2/3)^48 of the path, well below 1e-8
// 32 halvings narrow the interval to 2^-32 of its length, finer than a float's spacing near 1.
constexpr int kBisectSteps = 32;

struct Triangle {
    glm::vec3 a, b, c;
};

// t is the position of the triangle's first index, not a triangle number; the indices must have
// passed validTriangle.
Triangle worldTriangle(const WorldShape& mesh, std::size_t t) {
    const auto& v = mesh.mesh->vertices;
    const auto& i = mesh.mesh->indices;
    auto w = [&](std::uint32_t k) { return glm::vec3(mesh.matrix * glm::vec4(v[k], 1.0f)); };
    return {w(i[t]), w(i[t + 1]), w(i[t + 2])};
}

bool validTriangle(const CollisionMesh& m, std::size_t t) {
    const auto n = m.vertices.size();
    return m.indices[t] < n && m.indices[t + 1] < n && m.indices[t + 2] < n;
}

// First t in [0, 1] with f(t) <= r, for f convex along the path (the distance from a moving
// point to a convex set is convex in t).
template <class F>
std::optional<float> firstWithin(F&& f, float r) {
    if (f(0.0f) <= r) return 0.0f;
    float lo = 0.0f, hi = 1.0f;
    for (int i = 0; i < kMinimiseSteps; ++i) {
        const float m1 = lo + (hi - lo) / 3.0f, m2 = hi - (hi - lo) / 3.0f;
        // With f convex, f(m1) <= f(m2) means a minimum lies at or before m2, so the last third
        // can be dropped.
        if (f(m1) <= f(m2))
            hi = m2;
        else
            lo = m1;
    }
    float tMin = 0.5f * (lo + hi);
    if (f(tMin) > r) {
        if (f(1.0f) > r) return std::nullopt;
        tMin = 1.0f;  // the search can stop just short of a minimum at the path's end
    }
    // Convexity lets f cross r only once between a and b, so bisection finds the first touch even
    // though f may rise again later.
    float a = 0.0f, b = tMin;  // f(a) > r, f(b) <= r
    for (int i = 0; i < kBisectSteps; ++i) {
        const float m = 0.5f * (a + b);
        if (f(m) <= r)
            b = m;
        else
            a = m;
    }
    // b is the end that kept f(b) <= r, so the answer is a touching position rather than one just
    // short of it.
    return b;
}

bool aabbOverlap(const glm::vec3& amin, const glm::vec3& amax, const glm::vec3& bmin, const glm::vec3& bmax) {
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y && amin.z <= bmax.z && bmin.z <= amax.z;
}

// The swept sphere's box, taken into the mesh's local space, for rejecting triangles cheaply.
void localBounds(const WorldShape& mesh, const glm::vec3& wmin, const glm::vec3& wmax, glm::vec3& lmin, glm::vec3& lmax) {
    const glm::mat4 inverse = glm::inverse(mesh.matrix);
    lmin = glm::vec3(std::numeric_limits<float>::max());
    lmax = -lmin;
    // The bits of k choose the corner: k = 5 takes the largest x, the smallest y and the largest
    // z. All eight are needed because a rotated mesh can make any of them the extreme one. The
    // resulting box may be larger than necessary, which costs extra triangle tests but loses no
    // contact.
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 corner{(k & 1) ? wmax.x : wmin.x, (k & 2) ? wmax.y : wmin.y, (k & 4) ? wmax.z : wmin.z};
        const glm::vec3 l = glm::vec3(inverse * glm::vec4(corner, 1.0f));
        lmin = glm::min(lmin, l);
        lmax = glm::max(lmax, l);
    }
}

template <class Fn>
void forEachNearTriangle(const WorldShape& mesh, const glm::vec3& wmin, const glm::vec3& wmax, Fn&& fn) {
    if (!mesh.mesh) return;
    glm::vec3 lmin, lmax;
    localBounds(mesh, wmin, wmax, lmin, lmax);
    const auto& v = mesh.mesh->vertices;
    const auto& idx = mesh.mesh->indices;
    // Leftover indices are skipped: with 7 of them t takes 0 and 3, then stops at 6.
    for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        if (!validTriangle(*mesh.mesh, t)) continue;
        const glm::vec3 &a = v[idx[t]], &b = v[idx[t + 1]], &c = v[idx[t + 2]];
        if (!aabbOverlap(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)), lmin, lmax)) continue;
        // Only triangles that pass the local test are moved to world space. A callback returning
        // false ends the walk.
        if (!fn(worldTriangle(mesh, t))) return;
    }
}

std::array<glm::vec3, 8> boxCorners(const WorldShape& box) {
    std::array<glm::vec3, 8> out;
    for (int k = 0; k < 8; ++k) {
        const glm::vec3 s{(k & 1) ? 1.0f : -1.0f, (k & 2) ? 1.0f : -1.0f, (k & 4) ? 1.0f : -1.0f};
        // Each axis is scaled by its signed half extent: half (1, 2, 3) with k = 1 gives the
        // offset (1, -2, -3) along the box's axes.
        out[k] = box.center + box.axes * (s * box.half);
    }
    return out;
}

// Projects both point sets onto the axis and looks for a gap between the two intervals. The axis
// need not be unit length, as it stretches both sets alike. False means only that this axis shows
// no gap.
template <std::size_t N, std::size_t M>
bool separatedOn(const glm::vec3& axis, const std::array<glm::vec3, N>& a, const std::array<glm::vec3, M>& b) {
    const float len2 = glm::dot(axis, axis);
    if (len2 < 1e-12f) return false;  // parallel edges give no axis
    float amin = std::numeric_limits<float>::max(), amax = -amin, bmin = amin, bmax = -amin;
    for (const auto& p : a) {
        const float d = glm::dot(p, axis);
        amin = std::min(amin, d);
        amax = std::max(amax, d);
    }
    for (const auto& p : b) {
        const float d = glm::dot(p, axis);
        bmin = std::min(bmin, d);
        bmax = std::max(bmax, d);
    }
    // Strict comparisons make shapes that just touch count as overlapping.
    return amax < bmin || bmax < amin;
}

// Two boxes are apart exactly when one of 15 axes separates them: three from each box and the nine
// cross products of their axes.
bool boxBox(const WorldShape& a, const WorldShape& b) {
    const auto ca = boxCorners(a), cb = boxCorners(b);
    for (int i = 0; i < 3; ++i) {
        if (separatedOn(a.axes[i], ca, cb) || separatedOn(b.axes[i], ca, cb)) return false;
        for (int j = 0; j < 3; ++j)
            if (separatedOn(glm::cross(a.axes[i], b.axes[j]), ca, cb)) return false;
    }
    return true;
}

// The same test with 13 axes: the triangle's normal, the box's three axes and their nine cross
// products with the edges.
bool boxTriangle(const WorldShape& box, const Triangle& t) {
    const auto cb = boxCorners(box);
    const std::array<glm::vec3, 3> tri{t.a, t.b, t.c};
    const std::array<glm::vec3, 3> edges{t.b - t.a, t.c - t.b, t.a - t.c};
    if (separatedOn(glm::cross(edges[0], edges[1]), cb, tri)) return false;
    for (int i = 0; i < 3; ++i) {
        if (separatedOn(box.axes[i], cb, tri)) return false;
        for (const auto& e : edges)
            if (separatedOn(glm::cross(box.axes[i], e), cb, tri)) return false;
    }
    return true;
}

bool sphereOverlaps(const glm::vec3& c, float r, const WorldShape& other) {
    switch (other.kind) {
        case WorldShape::Kind::Sphere: return glm::length(c - other.center) <= r + other.radius;
        case WorldShape::Kind::Box: return glm::length(c - closestPointOnBox(other, c)) <= r;
        case WorldShape::Kind::Mesh: {
            bool hit = false;
            forEachNearTriangle(other, c - glm::vec3(r), c + glm::vec3(r), [&](const Triangle& t) {
                hit = glm::length(c - closestPointOnTriangle(c, t.a, t.b, t.c)) <= r;
                return !hit;
            });
            return hit;
        }
        case WorldShape::Kind::None: break;
    }
    return false;
}

// The entering root of a t^2 + b t + c = 0 (a > 0) when it lies in [0, 1]. The caller has
// ruled out a touch at t = 0, so a path that starts inside the quadric meets this feature only
// after it met another one.
std::optional<float> firstRoot(float a, float b, float c) {
    if (a < 1e-12f) return std::nullopt;  // no motion across this feature
    const float disc = b * b - 4.0f * a * c;
    if (disc < 0.0f) return std::nullopt;
    // The smaller root is the moment of entry. A sphere of radius 1 that starts 3 from a corner
    // and moves 4 straight towards it has a = 16, b = -24, c = 8, so disc = 64 and t = (24 - 8) /
    // 32 = 0.5.
    const float t = (-b - std::sqrt(disc)) / (2.0f * a);
    return t >= 0.0f && t <= 1.0f ? std::optional<float>(t) : std::nullopt;
}

void keepEarliest(std::optional<float>& best, std::optional<float> t) {
    if (t && (!best || *t < *best)) best = t;
}

// A sphere moving from p along d (t in [0, 1]) against a triangle, when it does not touch it at
// t = 0: the earliest of the contacts with the face, the three edges and the three corners.
std::optional<float> sweepTriangle(const glm::vec3& p, const glm::vec3& d, float r, const Triangle& tri) {
    std::optional<float> best;
    const glm::vec3 n = glm::cross(tri.b - tri.a, tri.c - tri.a);
    const float nLen = glm::length(n);
    // A triangle without area has no plane to meet, but its edges and corners are still tested
    // below.
    if (nLen > 1e-12f) {
        const glm::vec3 unit = n / nLen;
        const float s0 = glm::dot(p - tri.a, unit), sd = glm::dot(d, unit);
        // A centre already within r of the plane, yet not touching the triangle, can only meet an
        // edge or a corner first.
        if (std::abs(s0) > r && std::abs(sd) > 1e-12f) {
            // Contact comes on the side where the centre starts: s0 = 5, r = 1, sd = -8 gives t =
            // (1 - 5) / -8 = 0.5.
            const float target = s0 > 0.0f ? r : -r;
            const float t = (target - s0) / sd;
            if (t >= 0.0f && t <= 1.0f) {
                const glm::vec3 q = p + d * t - unit * target;
                // Inside when q is on the inner side of every edge.
                const bool inside = glm::dot(glm::cross(tri.b - tri.a, q - tri.a), n) >= 0.0f &&
                                    glm::dot(glm::cross(tri.c - tri.b, q - tri.b), n) >= 0.0f &&
                                    glm::dot(glm::cross(tri.a - tri.c, q - tri.c), n) >= 0.0f;
                if (inside) return t;  // the face is met before any edge or corner
            }
        }
    }
    const float dd = glm::dot(d, d);
    const glm::vec3* corners[3] = {&tri.a, &tri.b, &tri.c};
    for (int i = 0; i < 3; ++i) {
        const glm::vec3& u = *corners[i];
        const glm::vec3& v = *corners[(i + 1) % 3];
        const glm::vec3 w0 = p - u;
        keepEarliest(best, firstRoot(dd, 2.0f * glm::dot(d, w0), glm::dot(w0, w0) - r * r));
        const glm::vec3 e = v - u;
        const float e2 = glm::dot(e, e);
        // An edge of no length is covered by its corners, and dividing by e2 would fail.
        if (e2 < 1e-12f) continue;
        const float ed = glm::dot(e, d), ew = glm::dot(e, w0);
        // Treats the edge as an endless cylinder of radius r; the whole equation is multiplied by
        // e2 to avoid a division.
        const auto t =
            firstRoot(e2 * dd - ed * ed, 2.0f * (e2 * glm::dot(d, w0) - ed * ew), e2 * glm::dot(w0, w0) - ew * ew - r * r * e2);
        if (t) {
            // f is where along the edge the hit falls. Outside 0 to 1 it lies beyond the ends,
            // where the corner spheres decide.
            const float f = (ew + *t * ed) / e2;
            if (f >= 0.0f && f <= 1.0f) keepEarliest(best, t);
        }
    }
    return best;
}

}  // namespace

// Clamps the offset from the centre along each axis, which relies on unit axes. A point inside the
// box comes back as itself, so its distance is zero.
glm::vec3 closestPointOnBox(const WorldShape& box, const glm::vec3& p) {
    const glm::vec3 d = p - box.center;
    glm::vec3 q = box.center;
    for (int i = 0; i < 3; ++i) {
        const float dist = std::clamp(glm::dot(d, box.axes[i]), -box.half[i], box.half[i]);
        q += dist * box.axes[i];
    }
    return q;
}

// Closest point on a triangle by its Voronoi regions (Ericson, Real-Time Collision Detection 5.1.5).
glm::vec3 closestPointOnTriangle(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b, const glm::vec3& c) {
    const glm::vec3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0.0f && d2 <= 0.0f) return a;
    const glm::vec3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0.0f && d4 <= d3) return b;
    const float vc = d1 * d4 - d3 * d2;
    // d1 and -d3 measure how far p lies from a and from b along the edge: for an edge of length 4
    // with p 1 along it, d1 = 4 and d3 = -12, giving 4 / 16 = 0.25.
    if (vc <= 0.0f && d1 >= 0.0f && d3 <= 0.0f) return a + ab * (d1 / (d1 - d3));
    const glm::vec3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0.0f && d5 <= d6) return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0f && d2 >= 0.0f && d6 <= 0.0f) return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0.0f && (d4 - d3) >= 0.0f && (d5 - d6) >= 0.0f) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float sum = va + vb + vc;
    if (std::abs(sum) < 1e-20f) return a;  // degenerate triangle
    // No corner or edge region claimed p, so its projection falls inside the face and these are
    // its barycentric weights for b and c.
    const float v = vb / sum, w = vc / sum;
    return a + ab * v + ac * w;
}

std::optional<float> sweepSphere(const glm::vec3& from, const glm::vec3& to, float radius, const WorldShape& shape) {
    const glm::vec3 path = to - from;
    auto at = [&](float t) { return from + path * t; };
    switch (shape.kind) {
        case WorldShape::Kind::Sphere:
            // Adding the radii turns two spheres into a point moving towards one larger sphere.
            return firstWithin([&](float t) { return glm::length(at(t) - shape.center); }, radius + shape.radius);
        case WorldShape::Kind::Box:
            return firstWithin([&](float t) { return glm::length(at(t) - closestPointOnBox(shape, at(t))); }, radius);
        case WorldShape::Kind::Mesh: {
            std::optional<float> best;
            const glm::vec3 wmin = glm::min(from, to) - glm::vec3(radius), wmax = glm::max(from, to) + glm::vec3(radius);
            forEachNearTriangle(shape, wmin, wmax, [&](const Triangle& tr) {
                // sweepTriangle expects no touch at the start, so that case is settled here;
                // nothing can come earlier than 0, so the walk ends.
                if (glm::length(from - closestPointOnTriangle(from, tr.a, tr.b, tr.c)) <= radius) {
                    best = 0.0f;
                    return false;
                }
                keepEarliest(best, sweepTriangle(from, path, radius, tr));
                // Triangles come in index order, not path order, so a later one may still be hit
                // sooner.
                return true;
            });
            return best;
        }
        case WorldShape::Kind::None: break;
    }
    return std::nullopt;
}

bool overlaps(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::None || b.kind == K::None) return false;
    if (a.kind == K::Sphere) return sphereOverlaps(a.center, a.radius, b);
    if (b.kind == K::Sphere) return sphereOverlaps(b.center, b.radius, a);
    if (a.kind == K::Box && b.kind == K::Box) return boxBox(a, b);
    const WorldShape& box = a.kind == K::Box ? a : b;
    const WorldShape& mesh = a.kind == K::Mesh ? a : b;
    // Two meshes end here, because the one picked as the box is itself a mesh.
    if (box.kind != K::Box || mesh.kind != K::Mesh) return false;
    bool hit = false;
    // Relies on the box's aabbMin and aabbMax being filled in, as BoxCollider::worldShape does.
    forEachNearTriangle(mesh, box.aabbMin, box.aabbMax, [&](const Triangle& t) {
        hit = boxTriangle(box, t);
        return !hit;
    });
    return hit;
}

}  // namespace platform::geometry
