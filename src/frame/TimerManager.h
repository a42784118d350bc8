#pragma once
// A wall-clock timer in whole seconds, updated by its owner (for example once per frame).
// Only a countdown ends by itself: at the first Update() strictly after its trigger time.

#include <any>
#include <cstdint>
#include <functional>
#include <vector>

namespace gyro {

class TimerManager {
public:
    TimerManager(std::int32_t second, bool iscountdown, std::vector<std::any> args = {});

    void Start() { b_IsTricking = true; }
    void Continue() { b_IsTricking = true; }
    void Stop() { b_IsTricking = false; }
    void Restart();
    void ResetTriggerTime(std::int32_t second);
    void Update();

    // True while the timer runs; false once it has ended or been stopped.
    bool IsTimeFinished() const { return b_IsTricking; }
    // A countdown: the seconds left as of the last Update() while running, else 0.
    std::int64_t GetElapsedTime() const;

    std::function<void()> OnFinished;
    std::function<void(const std::vector<std::any>&)> onTimerOver;
    std::function<void()> onSpecialEvent;

    // Seconds since 1970 are kept on 64 bits so the sums cannot overflow.
    bool b_IsTricking = false;
    std::int32_t m_TimeOffset = 0;
    std::int64_t m_CurrentTime = 0;
    std::int64_t m_TriggerTime = 0;
    bool bIsCountDown = false;
    std::vector<std::any> m_Args;
};

}  // namespace gyro
