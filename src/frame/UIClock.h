#pragma once
// A countdown label in whole seconds. Steps come once a second of game time; each step also
// catches up with the wall clock, so a countdown never shows more time than is really left.
// The last five seconds can tick with the "CountDown" sound.

#include <cstdint>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {
class Text;
}

namespace gyro {

class UIClock : public platform::ComponentOf<UIClock> {
public:
    // time >= 1 shows it at once and counts down to "00"; the time-out runs one step after
    // "00". time < 1 writes "00" and never times out.
    void StartClock(std::int32_t time, std::function<void()> timeOutEvent, bool isAddZero);
    void StopClock();
    void ResetTimeOutEvent() { m_onTimeOut = nullptr; }
    std::int32_t GetClockTime() const { return m_clockTime; }

    void onCloned(const platform::CloneMap& map) override;

    platform::Ref<platform::Text> m_Label_ClockTime;
    std::function<void()> m_onTimeOut;
    std::int32_t m_clockTime = 0;
    bool m_bAddZero = false;
    std::int64_t m_endTime = 0;  // wall-clock second at which the count reaches zero

private:
    void stepSecond();
    void showTime(std::int32_t time);
    void writeLabel(const std::string& text);
};

}  // namespace gyro
