#pragma once
// A kinematic body: it moves only as its transform is moved, and the colliders on its object
// and below (down to another body) have their contacts found along the path it moved.

#include "platform/core/Component.h"

namespace platform {

class Rigidbody : public ComponentOf<Rigidbody> {
public:
    bool isKinematic() const { return m_isKinematic; }
    void setKinematic(bool kinematic) { m_isKinematic = kinematic; }
    bool useGravity() const { return m_useGravity; }
    void setUseGravity(bool gravity) { m_useGravity = gravity; }

    void onEnable() override;
    void onDisable() override;

private:
    // Bodies are never simulated; the flags are kept for templates that set them.
    bool m_isKinematic = true;
    bool m_useGravity = false;
};

}  // namespace platform
