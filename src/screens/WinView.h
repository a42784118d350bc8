#pragma once
// The prize wheel of the run scene: one spin of eight coin prizes, the prize counted up on
// its panel, an optional double paid at once, then home. Double and home stay inert until the
// prize has been shown for a second.

#include <array>
#include <cstdint>

#include "frame/ViewBase.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"

namespace platform {
class Button;
class GameObject;
class Text;
}  // namespace platform

namespace gyro {

class WinView : public ViewBase<WinView> {
public:
    // The prize of each sector; turning the wheel by 45 x index degrees brings that sector
    // under the pointer.
    static constexpr std::array<std::int32_t, 8> m_coins = {500, 100, 10, 200, 300, 100, 75, 50};
    static constexpr float kTurnSeconds = 5.0f;
    static constexpr float kFullTurns = 4320.0f;
    static constexpr float kSectorDegrees = 45.0f;
    static constexpr float kSettleSeconds = 1.0f;
    static constexpr float kStepSeconds = 0.03f;

    // --- scene references ---
    platform::Ref<platform::GameObject> m_zhuanpan;
    platform::Ref<platform::Button> m_zhuanBtn;
    platform::Ref<platform::Button> m_dblBtn;
    platform::Ref<platform::GameObject> m_addBg;
    platform::Ref<platform::Text> m_addVal;

    std::int32_t m_gift = 1;
    bool m_isAddEnd = false;
    // The counter: shows `result`, counts from `start` to `end` in `jumpTimes` steps.
    std::int32_t result = 0;
    std::int32_t start = 0;
    std::int32_t end = 300;
    std::int32_t jumpTimes = 25;

    // Button handlers.
    void clickZhuan();
    void clickDblGet();
    void clickHome();

    // The spin has stopped: pay and show the prize.
    void EndZhuan();
    void addEfEnd();

    // Whether the wheel has been spun on this panel.
    bool isSpun() const { return m_isSpun; }
    bool isDoubled() const { return m_isDoubled; }

private:
    platform::Routine JumpNumber();
    platform::Routine JumpNumberDb();
    void showValue(std::int32_t value);

    bool m_isSpun = false;
    bool m_isDoubled = false;
    platform::RoutineId m_countRoutine = 0;
};

}  // namespace gyro
