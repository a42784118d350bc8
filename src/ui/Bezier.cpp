/*
 * Evaluates a cubic from cached polynomial coefficients and a quadratic directly from its weights.
 * GetPointAtTime first compares the public points with the copy taken when the coefficients were
 * made, so the points may be reassigned between calls; BezierCurve uses no cache.
 */
#include "ui/Bezier.h"

namespace gyro {
namespace {

// Points closer than this count as equal (squared distance 1e-10).
bool approximately(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

}  // namespace

bool Bezier::cacheStale() const {
    return !m_cached || !approximately(p0, b0) || !approximately(p1, b1) || !approximately(p2, b2) || !approximately(p3, b3);
}

// Handles become absolute control points first: on one axis, 0, 1, -1, 4 gives controls 0, 1, 3,
// 4, so c = 3, b = 3, a = -2, and t = 1 yields 4.
void Bezier::setConstant() {
    const glm::vec3 start = p0, c1 = p0 + p1, c2 = p3 + p2, end = p3;
    const glm::vec3 c = 3.0f * (c1 - start);
    const glm::vec3 b = 3.0f * (c2 - c1) - c;
    const glm::vec3 a = end - start - c - b;
    Ax = a.x, Ay = a.y, Az = a.z;
    Bx = b.x, By = b.y, Bz = b.z;
    Cx = c.x, Cy = c.y, Cz = c.z;
    b0 = p0, b1 = p1, b2 = p2, b3 = p3;
    m_cached = true;
}

glm::vec3 Bezier::GetPointAtTime(float t) {
    if (cacheStale()) setConstant();
    const float t2 = t * t, t3 = t2 * t;
    return {Ax * t3 + Bx * t2 + Cx * t + p0.x, Ay * t3 + By * t2 + Cy * t + p0.y, Az * t3 + Bz * t2 + Cz * t + p0.z};
}

glm::vec3 Bezier::BezierCurve(float timer, float timer_max) const {
    const float t = timer_max > 0.0f ? timer / timer_max : 1.0f;
    const float u = 1.0f - t;
    const glm::vec2 p = u * u * glm::vec2(p0) + 2.0f * t * u * glm::vec2(p1) + t * t * glm::vec2(p3);
    return {p, 0.0f};
}

}  // namespace gyro
