#pragma once
// The first launch's guidance: step 1 on the menu cuts the start button out of a dimmed
// screen, step 2 in the first run cuts out the swipe area with a swinging finger. A tap in the
// cut-out reaches the control below (GuidanceEventPenetrate); the rest of the screen is held
// back. Each step is shown until the player has done it once, remembered in the settings
// (guideStep: the last step done), and never again after.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
}

namespace gyro {

class RectGuidanceController;

class FirstLaunchGuide : public platform::ComponentOf<FirstLaunchGuide> {
public:
    static constexpr std::int32_t kMenuStep = 1;
    static constexpr std::int32_t kRunStep = 2;
    // Off (--no-guide): no step is shown and none is marked done.
    static bool s_enabled;

    std::int32_t m_step = kMenuStep;
    // The overlay object, carrying the guidance controller and its touch filter.
    platform::Ref<platform::GameObject> m_overlay;

    // Whether this step still waits for the player.
    bool pending() const;
    // The player did it: remembered, and the overlay goes.
    void complete();

    void start() override;
    void onCloned(const platform::CloneMap& map) override;
};

}  // namespace gyro
