/*
 * Runs a chain of one-second delayed calls, each of which lowers the count, corrects it against
 * the end time and books the next. StartClock() sets the end time and the first call; StopClock()
 * breaks the chain and drops the callback. All label text goes through one writer.
 */
#include "frame/UIClock.h"

#include <string>

#include "frame/EventsAudio.h"
#include "platform/core/CloneMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace gyro {

namespace {
constexpr const char* kStep = "UIClockStep";
}

void UIClock::onCloned(const platform::CloneMap& map) { m_Label_ClockTime = map.remap(m_Label_ClockTime); }

void UIClock::StartClock(std::int32_t time, std::function<void()> timeOutEvent, bool isAddZero) {
    m_clockTime = time;
    m_bAddZero = isAddZero;
    if (time >= 1) showTime(time);
    // Drops the pending step of an earlier run, so two chains never count down together.
    cancelInvoke(kStep);
    m_onTimeOut = std::move(timeOutEvent);
    if (time >= 1) {
        m_endTime = platform::Clock::nowSeconds() + time;
        if (platform::Text* label = m_Label_ClockTime.get()) label->gameObject().setActive(true);
        invoke(kStep, 1.0f, [this] { stepSecond(); });
    } else {
        writeLabel("00");
    }
}

void UIClock::StopClock() {
    m_onTimeOut = nullptr;
    m_clockTime = 0;
    cancelInvoke(kStep);
}

void UIClock::stepSecond() {
    --m_clockTime;
    const std::int64_t left = m_endTime - platform::Clock::nowSeconds();
    // The smaller count wins: at 9 with 3 seconds left it becomes 3. Anything below -1 is held at
    // -1, which ends the chain.
    if (left < m_clockTime) m_clockTime = static_cast<std::int32_t>(left < -1 ? -1 : left);
    if (m_clockTime >= 0) {
        showTime(m_clockTime);
        invoke(kStep, 1.0f, [this] { stepSecond(); });
        return;
    }
    // The label first: the time-out may restart the clock or destroy it.
    writeLabel("00");
    // Calls a copy, because a restart inside the callback replaces the member while it runs.
    if (auto timeOut = m_onTimeOut) timeOut();
}

void UIClock::showTime(std::int32_t time) {
    if (m_bAddZero && time >= 0 && time <= 5) EventsAudio::playEffect("CountDown", false, std::nullopt, false);
    const bool oneDigit = time >= -9 && time <= 9;
    std::string label = std::to_string(time);
    if (oneDigit) label.insert(0, 1, '0');
    writeLabel(label);
}

void UIClock::writeLabel(const std::string& text) {
    platform::Text* label = m_Label_ClockTime.get();
    if (!label) {
        platform::log::warnf("UIClock on \"{}\" has no label; \"{}\" not shown", gameObject().name(), text);
        return;
    }
    label->setText(text);
}

}  // namespace gyro
