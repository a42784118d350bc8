/*
 * Keeps a local position, Euler rotation and scale per node and derives world values by walking up
 * the parents on each call, with nothing cached. World setters go the other way: they bring the
 * value into the parent's space and store the local one. The Euler angles are the only stored
 * rotation; quaternions are built from them and converted back when set. A link lives in two
 * places, the child's m_parent and the parent's m_children, while the World holds the order of the
 * roots and runs the activation that follows a new parent.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Assert.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

glm::quat Transform::eulerToQuat(const glm::vec3& d) {
    const glm::vec3 r = glm::radians(d);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    // The rightmost factor acts on a vector first, so qz stands last.
    return qy * qx * qz;
}

glm::vec3 Transform::quatToEuler(const glm::quat& qIn) {
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::mat3_cast(q);
    // m = Ry * Rx * Rz; m[col][row]
    const float sx = -m[2][1];
    float x, y, z;
    // Near x = 90 or -90 degrees cos x vanishes, and with it the four terms that the two atan2
    // calls below divide.
    if (std::abs(sx) < 0.9999f) {
        x = std::asin(std::clamp(sx, -1.0f, 1.0f));
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
        // Here Y and Z turn about the same line, so z is set to 0 and y takes both: (90, 30, 10)
        // comes back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    auto wrap = [](float deg) {
        float w = std::fmod(deg, 360.0f);
        if (w < 0) w += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360 in float; this brings it back to
        // 0.
        if (w >= 360.0f) w -= 360.0f;
        return w;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

// Scale acts first, then rotation, then translation.
glm::mat4 Transform::localMatrix() const {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), m_localPosition);
    m *= glm::mat4_cast(localRotation());
    return glm::scale(m, m_localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    return m_parent ? m_parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::vec3 Transform::position() const { return m_parent ? m_parent->transformPoint(m_localPosition) : m_localPosition; }

void Transform::setPosition(const glm::vec3& world) {
    m_localPosition = m_parent ? m_parent->inverseTransformPoint(world) : world;
}

glm::quat Transform::rotation() const { return m_parent ? m_parent->rotation() * localRotation() : localRotation(); }

// Goes through a quaternion, so the stored angles come back in [0, 360) and whole turns are lost.
void Transform::setRotation(const glm::quat& world) {
    setLocalRotation(m_parent ? glm::inverse(m_parent->rotation()) * world : world);
}

// Multiplies the scales axis by axis and ignores the rotations between them, so it is not exact
// for a turned child of an unevenly scaled parent.
glm::vec3 Transform::lossyScale() const { return m_parent ? m_parent->lossyScale() * m_localScale : m_localScale; }

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}

// Needs a matrix that has an inverse, so no scale up the chain may be zero on an axis.
glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::transformDirection(const glm::vec3& local) const { return rotation() * local; }

void Transform::translate(const glm::vec3& delta, bool inWorldSpace) {
    if (inWorldSpace) {
        setPosition(position() + delta);
    } else {
        // The step follows the object's own axes but is measured in the parent's units; the
        // object's own scale plays no part.
        m_localPosition += localRotation() * delta;
    }
}

void Transform::rotate(const glm::vec3& degrees) {
    const int axes = (degrees.x != 0.0f) + (degrees.y != 0.0f) + (degrees.z != 0.0f);
    if (axes == 0) return;
    // A turn about a single own axis that is also the outermost or innermost of the Euler
    // order keeps the angles exact: Z is applied first (own axis), so adding to z is exact;
    // a pure X or Y turn is exact when the other angles are zero.
    const glm::vec3& e = m_localEuler;
    const bool onlyZ = axes == 1 && degrees.z != 0.0f;
    const bool onlyX = axes == 1 && degrees.x != 0.0f && e.y == 0.0f && e.z == 0.0f;
    const bool onlyY = axes == 1 && degrees.y != 0.0f && e.x == 0.0f && e.z == 0.0f;
    if (onlyZ || onlyX || onlyY) {
        // No wrapping: z at 350 turned by 20 is stored as 370.
        m_localEuler += degrees;
        return;
    }
    // The new turn stands on the right, which makes it a turn about the object's own axes.
    setLocalRotation(localRotation() * eulerToQuat(degrees));
}

// Only unlinks: the World's root list and the active flags are left to the caller.
void Transform::detachFromParent() {
    if (!m_parent) return;
    auto& siblings = m_parent->m_children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    m_parent = nullptr;
}

void Transform::setParent(Transform* parent, bool keepWorld) {
    if (parent == m_parent) return;
    GYRO_ASSERT(parent == nullptr || (parent != this && !parent->isChildOf(*this)),
                "a transform cannot become a child of itself or of its own descendant");
    GYRO_ASSERT(parent == nullptr || &parent->gameObject().world() == &gameObject().world(),
                "parent and child must live in the same world");
    glm::vec3 worldPos{}, worldScale{};
    glm::quat worldRot{};
    // Read before the links change, since these getters walk the old parent chain.
    if (keepWorld) {
        worldPos = position();
        worldRot = rotation();
        worldScale = lossyScale();
    }
    const bool wasActive = gameObject().activeInHierarchy();
    detachFromParent();
    m_parent = parent;
    if (parent) parent->m_children.push_back(this);
    if (keepWorld) {
        setPosition(worldPos);
        setRotation(worldRot);
        // The local scale is what the parent's scale leaves over: world 6 under parent 2 gives 3.
        // An axis on which the parent is 0 gets 0 instead of a division by zero.
        const glm::vec3 ps = parent ? parent->lossyScale() : glm::vec3(1.0f);
        m_localScale = glm::vec3(ps.x != 0 ? worldScale.x / ps.x : 0, ps.y != 0 ? worldScale.y / ps.y : 0,
                                 ps.z != 0 ? worldScale.z / ps.z : 0);
    }
    // Comes last because it may run enable and disable hooks, which must see the finished links
    // and placement.
    gameObject().world().onReparented(gameObject(), wasActive);
}

int Transform::siblingIndex() const {
    if (!m_parent) return gameObject().world().rootIndex(gameObject());
    const auto& s = m_parent->m_children;
    return static_cast<int>(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::setSiblingIndex(int index) {
    if (!m_parent) {
        gameObject().world().setRootIndex(gameObject(), index);
        return;
    }
    auto& s = m_parent->m_children;
    // The node is taken out first, so the index counts places among the others: A moved to 2 in
    // [A, B, C] gives [B, C, A].
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
    index = std::clamp(index, 0, static_cast<int>(s.size()));
    s.insert(s.begin() + index, this);
}

// Far beyond the number of siblings, so the clamp turns it into the end of the list.
void Transform::setAsLastSibling() { setSiblingIndex(1 << 30); }

// Takes the first child with a matching name at each level and never goes back to try a later one
// of the same name. An empty path gives this transform itself, and inactive objects are found too.
Transform* Transform::find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const auto slash = path.find('/');
        const std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->m_children) {
            if (c->gameObject().name() == name) {
                next = c;
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->m_parent)
        if (t == &ancestor) return true;
    return false;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->m_parent) t = t->m_parent;
    return *t;
}

}  // namespace platform
