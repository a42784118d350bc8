#pragma once
// A cubic Bezier curve given by its end points and their handles (offsets from the ends), and
// a quadratic form through an absolute control point.

#include <glm/glm.hpp>

namespace gyro {

class Bezier {
public:
    // p1 is the start handle (an offset from p0), p2 the end handle (an offset from p3).
    Bezier(glm::vec3 v0, glm::vec3 v1, glm::vec3 v2, glm::vec3 v3) : p0(v0), p1(v1), p2(v2), p3(v3) {}

    // The cubic point at t (0: p0, 1: p3). Coefficients follow the points when they change.
    glm::vec3 GetPointAtTime(float t);
    // The quadratic point at timer / timer_max through p0, p1 (here an absolute control point)
    // and p3, in x and y; z is 0. A non-positive timer_max gives the end point.
    glm::vec3 BezierCurve(float timer, float timer_max) const;

    glm::vec3 p0, p1, p2, p3;
    float ti = 0.0f;

private:
    void setConstant();
    bool cacheStale() const;

    glm::vec3 b0{0.0f}, b1{0.0f}, b2{0.0f}, b3{0.0f};
    bool m_cached = false;
    float Ax = 0, Ay = 0, Az = 0, Bx = 0, By = 0, Bz = 0, Cx = 0, Cy = 0, Cz = 0;
};

}  // namespace gyro
