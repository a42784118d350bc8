#pragma once
// Things that move in fixed steps are drawn between their last two steps, so a display
// refreshing at 60 or 144 Hz shows smooth motion. Only the drawing sees the in-between
// position: the simulation keeps the stepped one.

#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class World;

class FixedStepInterpolation : public ComponentOf<FixedStepInterpolation> {
public:
    void onEnable() override;
    void fixedUpdate() override;
    // Moves the object back to where it was `1 - alpha` of a step ago (alpha in [0, 1]).
    void beginDraw(float alpha);
    void endDraw();

private:
    glm::vec3 m_previous{0.0f};
    glm::vec3 m_current{0.0f};
    glm::vec3 m_saved{0.0f};
    bool m_hasSteps = false;
    bool m_drawing = false;
};

// Draw-time placement of every interpolated object of the world.
void beginInterpolatedDraw(World& world);
void endInterpolatedDraw(World& world);

}  // namespace platform
