#pragma once
// The toast that announces each newly unlocked ball with its picture. Balls unlock at the end
// of a run, after a watched advert or a spend; each waits in AchieveManager's queue until no run
// is in progress (after the run, on the fail panel or the menu) and is then shown for one turn
// of the UI kit's toasts, one after another.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Image;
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

    std::int32_t m_ball = 0;
    float m_left = 0.0f;
};

}  // namespace gyro
