#pragma once
// The toast that announces each newly unlocked ball with its picture. Balls unlock at the end
// of a run, after a watched advert or a spend; each waits in AchieveManager's queue until no run
// is in progress (after the run, on the fail panel or the menu) and is then shown for one turn
// of the UI kit's toasts, one after another. While the challenge-complete panel is up the toast
// stands in the band above its card: a ball won by the challenge is announced beside the win,
// as one unlocked by a loss is on the fail panel, and covers neither the card nor its buttons.

#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace gyro {

class BallUnlockToast : public platform::ComponentOf<BallUnlockToast> {
public:
    static constexpr const char* kText = "toast.newBall";  // a text key

    platform::Ref<platform::GameObject> m_panel;
    platform::Ref<platform::Image> m_ballSp;
    platform::Ref<platform::Text> m_showText;

    void start() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    // The ball shown now; 0 while no toast is up.
    std::int32_t shownBall() const { return m_ball; }

private:
    void showBall(std::int32_t ball);
    void hide();
    // Puts the strip where it stands now: its own place, or beside the challenge-complete card.
    void keepClear();
    std::optional<glm::vec2> besideCompleteCard(const platform::RectTransform& strip) const;

    std::int32_t m_ball = 0;
    float m_left = 0.0f;
    platform::Ref<platform::RectTransform> m_strip;  // m_panel's rectangle
    glm::vec2 m_home{0.0f};                          // the strip's own anchored position
};

}  // namespace gyro
