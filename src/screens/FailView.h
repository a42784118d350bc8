#pragma once
// The fail screen of the run scene: the run's points, the best score, the level with its
// experience bar and the ball played; it settles a level-up (which unlocks the prize wheel)
// and offers a revive by advert (endless runs, once), home, or the wheel.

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
    static constexpr const char* kBestScoreLabel = "历史最高分:";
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

    // Button handlers.
    void clickSave();
    void clickHome();
    void clickZhuanPan();

private:
    void revive();

    bool m_isLeaving = false;
};

}  // namespace gyro
