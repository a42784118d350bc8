#pragma once
// A picked-up gem flies to the coin counter: a small gem picture leaves the gem's place on the
// screen and follows a Bezier curve (bowing upward) to the counter's icon in kFlightSeconds,
// where it vanishes and the icon gives a short bounce. Only a picture moves: the coin itself is
// counted at the pickup, as before. The pictures are made at the start and hidden between
// flights, and the bounce is played here rather than by a tween: a pickup allocates nothing.

#include <any>
#include <vector>

#include <glm/glm.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/tween/Ramp.h"

namespace platform {
class GameObject;
class RectTransform;
}  // namespace platform

namespace gyro {

class CoinFlight : public platform::ComponentOf<CoinFlight> {
public:
    // The event bus key; its argument is the picked-up gem (a Ref<GameObject>, small enough
    // for std::any to hold without the heap) or a world position (glm::vec3).
    static constexpr const char* kEventKey = "Gem_Fly";
    static constexpr float kFlightSeconds = 0.6f;
    static constexpr float kBounceSeconds = 0.15f;
    static constexpr float kBounceScale = 1.25f;
    static constexpr const char* kSprite = "Texture/Ui/common/circle";

    // Where the gems go: the coin counter's icon.
    platform::Ref<platform::RectTransform> m_target;

    // Starts a flight from a screen point (pixels from the lower-left corner).
    void fly(glm::vec2 screenPoint);
    std::size_t flying() const { return m_flights.size(); }
    // Pictures hidden until the next gem.
    std::size_t idle() const { return m_idle.size(); }

    void start() override;
    void update() override;
    void onDestroy() override;
    void onCloned(const platform::CloneMap& map) override;

private:
    struct Flight {
        platform::Ref<platform::GameObject> gem;
        glm::vec3 from, to;
        float time = 0.0f;
    };
    void onGem(const std::any& data);
    platform::GameObject* takePicture();
    platform::GameObject* makePicture();
    std::vector<Flight> m_flights;
    std::vector<platform::Ref<platform::GameObject>> m_idle;
    platform::tween::Ramp m_bounce;  // the counter's icon's scale
    bool m_listening = false;
};

}  // namespace gyro
