#pragma once
// The watch bar of the run scene, shown only while a replay is watched: the speed (1x, 2x,
// 4x), pause, restart and leave, and what the replay shows (the frame, then its outcome).

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class GameObject;
class Text;
}  // namespace platform

namespace gyro {

class WatchView : public platform::ComponentOf<WatchView> {
public:
    platform::Ref<platform::GameObject> m_bar;
    platform::Ref<platform::Text> m_speedTxt;
    platform::Ref<platform::Text> m_pauseTxt;
    platform::Ref<platform::Text> m_stateTxt;

    void start() override;
    void update() override;
    void onCloned(const platform::CloneMap& map) override;

    void clickWatchSpeed();
    void clickWatchPause();
    void clickWatchRestart();
    void clickWatchLeave();
};

}  // namespace gyro
