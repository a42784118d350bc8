#pragma once
// The fail screen of the run scene: the run's points, the best score, the level with its
// experience bar and the ball played; it settles a level-up (which unlocks the prize wheel)
// and offers a revive by advert (endless runs, once), home, a quick retry (R) of the same kind
// of run, or the wheel.

#include <cstdint>

#include "frame/ViewBase.h"
#include "platform/core/Object.h"
#include "run/FailPanel.h"

namespace platform {
class Button;
class GameObject;
class Image;
class Slider;
class Text;
}  // namespace platform

namespace gyro {

class FailView : public ViewBase<FailView>, public FailPanel {
public:
    static constexpr const char* kBallSpritePath = "Texture/Ui/shop/Ball";

    // --- scene references ---
    platform::Ref<platform::GameObject> m_zhuanPan;
    platform::Ref<platform::Text> m_scoreTxt;
    platform::Ref<platform::Text> m_scoreMaxTxt;
    platform::Ref<platform::Text> m_lvTxt;
    platform::Ref<platform::GameObject> m_lvEf;
    platform::Ref<platform::Slider> m_lvSlider;
    platform::Ref<platform::Image> m_ballSp;
    platform::Ref<platform::Image> m_zhuanPanBg;
    platform::Ref<platform::Button> m_saveBtn;

    bool m_isClickRestart = false;

    // The first time the panel is shown in a scene: a challenge offers no second chance.
    void start() override;

    // Fills the panel for the run just lost and settles a level-up.
    void show() override;
    void leaveHome() override { clickHome(); }
    // The retry key while the panel is shown.
    void update() override;

    // Button handlers.
    void clickSave();
    void clickHome();
    // Leaves as home does (the same pay-out), into a new run of the same kind.
    void clickRetry();
    void clickZhuanPan();

private:
    void revive();
    // Pays the run's coins (endless runs), then `go` switches the scene.
    void leave(void (*go)(std::int32_t gameTp));

    bool m_isLeaving = false;
};

}  // namespace gyro
