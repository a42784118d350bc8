#pragma once
// The pause panel of the run scene: Resume and Home. Resume (its button, or the pause, back
// or pad Start key again) counts 3-2-1 on the real clock, since the run's own clock stands
// still, and then lets the run go on; pausing again during the count stops it. Home ends the
// run as a death would and goes home.

#include <cstdint>

#include "frame/ViewBase.h"
#include "platform/core/Object.h"
#include "run/PausePanel.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace gyro {

class MainView;

class PauseView : public ViewBase<PauseView>, public PausePanel {
public:
    static constexpr int kCount = 3;
    static constexpr float kCountStepSeconds = 1.0f;

    platform::Ref<MainView> m_mainView;
    // The Resume and Home buttons, hidden while the count runs.
    platform::Ref<platform::GameObject> m_buttons;
    platform::Ref<platform::Button> m_resumeBtn;
    platform::Ref<platform::Text> m_countTxt;

    void show() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    void clickResume();
    void clickHome();

    bool counting() const { return m_counting; }

private:
    void showCount();

    bool m_counting = false;
    float m_countLeft = 0.0f;
    std::uint64_t m_shownFrame = 0;
};

}  // namespace gyro
