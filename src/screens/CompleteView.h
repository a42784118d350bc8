#pragma once
// The challenge-complete panel of the run scene: the challenge won, Next (the next challenge,
// shown when there is one) and Home (also the back key). Without a choice the run screen still
// goes home after its 3 s; a choice cancels that return. The unlock toast keeps clear of its card.

#include "frame/ViewBase.h"
#include "platform/core/Object.h"
#include "run/CompletePanel.h"

namespace platform {
class Button;
class RectTransform;
class Text;
}  // namespace platform

namespace gyro {

class MainView;

class CompleteView : public ViewBase<CompleteView>, public CompletePanel {
public:
    platform::Ref<MainView> m_mainView;
    platform::Ref<platform::Text> m_levelTxt;
    platform::Ref<platform::Button> m_nextBtn;
    platform::Ref<platform::Button> m_homeBtn;
    platform::Ref<platform::RectTransform> m_card;

    void show() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    void clickNext();
    void clickHome();

private:
    bool m_chosen = false;
};

}  // namespace gyro
