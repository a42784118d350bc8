#pragma once
// Position, rotation and scale of a scene object and its place in the hierarchy.
// The local Euler rotation is kept exactly as set (never reduced modulo 360); rotations are
// applied in the engine's order: about Z, then X, then Y.

#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace platform {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : m_owner(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *m_owner; }

    const glm::vec3& localPosition() const { return m_localPosition; }
    void setLocalPosition(const glm::vec3& p) { m_localPosition = p; }
    const glm::vec3& localEulerAngles() const { return m_localEuler; }
    void setLocalEulerAngles(const glm::vec3& degrees) { m_localEuler = degrees; }
    const glm::vec3& localScale() const { return m_localScale; }
    void setLocalScale(const glm::vec3& s) { m_localScale = s; }

    glm::quat localRotation() const { return eulerToQuat(m_localEuler); }
    // Sets the Euler angles that give this rotation (angles come back in [0, 360)).
    void setLocalRotation(const glm::quat& q) { m_localEuler = quatToEuler(q); }

    glm::mat4 localMatrix() const;
    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }
    glm::vec3 position() const;
    void setPosition(const glm::vec3& world);
    glm::quat rotation() const;
    void setRotation(const glm::quat& world);
    glm::vec3 lossyScale() const;

    glm::vec3 transformPoint(const glm::vec3& local) const;
    glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 transformDirection(const glm::vec3& local) const;
    glm::vec3 forward() const { return transformDirection({0, 0, 1}); }
    glm::vec3 up() const { return transformDirection({0, 1, 0}); }
    glm::vec3 right() const { return transformDirection({1, 0, 0}); }

    void translate(const glm::vec3& delta, bool inWorldSpace = false);
    // Adds the angles about the object's own axes. When only one axis turns, that Euler angle
    // grows by exactly the amount given, however large; otherwise the result is re-derived.
    void rotate(const glm::vec3& degrees);

    Transform* parent() const { return m_parent; }
    // Reparents; with keepWorld the world position, rotation and scale stay as they were.
    void setParent(Transform* parent, bool keepWorld = true);
    std::size_t childCount() const { return m_children.size(); }
    Transform* child(std::size_t i) const { return m_children.at(i); }
    const std::vector<Transform*>& children() const { return m_children; }
    int siblingIndex() const;
    void setSiblingIndex(int index);
    void setAsLastSibling();
    void setAsFirstSibling() { setSiblingIndex(0); }
    // A direct child by name, or a path of names joined by "/"; null when missing.
    Transform* find(std::string_view path) const;
    bool isChildOf(const Transform& ancestor) const;
    Transform& root();

    static glm::quat eulerToQuat(const glm::vec3& degrees);
    static glm::vec3 quatToEuler(const glm::quat& q);

private:
    friend class World;
    void detachFromParent();

    GameObject* m_owner;
    Transform* m_parent = nullptr;
    std::vector<Transform*> m_children;
    glm::vec3 m_localPosition{0.0f};
    glm::vec3 m_localEuler{0.0f};
    glm::vec3 m_localScale{1.0f};
};

}  // namespace platform
