/*
 * Compares whole wall-clock seconds with a stored trigger time; a new timer is stopped until a
 * start call sets the flag that Update() tests.
 */
#include "frame/TimerManager.h"

#include "platform/core/Time.h"

namespace gyro {

TimerManager::TimerManager(std::int32_t second, bool iscountdown, std::vector<std::any> args)
    : m_TimeOffset(second),
      m_CurrentTime(platform::Clock::nowSeconds()),
      m_TriggerTime(m_CurrentTime + second),
      bIsCountDown(iscountdown),
      m_Args(std::move(args)) {}

void TimerManager::Restart() {
    b_IsTricking = true;
    m_CurrentTime = platform::Clock::nowSeconds();
    m_TriggerTime = m_CurrentTime + m_TimeOffset;
}

void TimerManager::ResetTriggerTime(std::int32_t second) {
    m_TimeOffset = second;
    Restart();
}

void TimerManager::Update() {
    if (!b_IsTricking || !bIsCountDown) return;
    const std::int64_t now = platform::Clock::nowSeconds();
    m_CurrentTime = now;
    // With 5 seconds set at second 100 the trigger is 105, so the end comes at 106.
    if (now > m_TriggerTime) {
        // Cleared before the callbacks, so one that calls Restart() leaves the timer running.
        b_IsTricking = false;
        if (OnFinished) OnFinished();
        if (onTimerOver) onTimerOver(m_Args);
    }
}

std::int64_t TimerManager::GetElapsedTime() const {
    if (bIsCountDown) return b_IsTricking ? m_TriggerTime - m_CurrentTime : 0;
    return platform::Clock::nowSeconds() + m_TimeOffset - m_CurrentTime;
}

}  // namespace gyro
