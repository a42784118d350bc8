#pragma once
// The ball detail popup of the shop: a locked ball's unlock condition and progress, and its
// model turning in the frame. While shown, its canvas is drawn through the camera.

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Canvas;
class GameObject;
class Text;
}  // namespace platform

namespace gyro {

class BallInfoView : public platform::ComponentOf<BallInfoView> {
public:
    platform::Ref<platform::Canvas> m_Canvas;
    platform::Ref<platform::GameObject> m_kuang;
    std::int32_t m_ballInd = 1;
    platform::Ref<platform::GameObject> m_ballObj;
    platform::Ref<platform::Text> m_tiaojianTxt;
    platform::Ref<platform::Text> m_jinduTxt;

    void onEnable() override;
    void onDisable() override;
    void onCloned(const platform::CloneMap& map) override;

    void showView();
};

}  // namespace gyro
