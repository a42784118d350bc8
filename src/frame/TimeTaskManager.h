#pragma once
// A millisecond task scheduler driven by explicit Tick() calls. Its clock advances by the real
// time (Time::realtimeSinceStartup) between ticks; the first tick adds nothing.
//
// Tasks run strictly in queue order: a head task not yet due holds back every task behind it.
// A repeating task goes back to the tail with its due tick one interval later, before it runs.
// AddTimer may be called from any thread; Tick from one thread at a time; actions run outside
// the queue lock, and an action's exception leaves Tick at once.

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "frame/Singleton.h"
#include "frame/TimeTask.h"

namespace gyro {

class TimeTaskManager : public Util::Singleton<TimeTaskManager> {
public:
    void start() {}

    // `start` is a delay in milliseconds from the current scheduler clock. Ids count from 1.
    std::uint32_t AddTimer(std::uint32_t start, std::int32_t interval, std::function<void()> action);
    void Tick();

    // The scheduler clock in milliseconds (wraps at 2^32; due ticks are kept on 64 bits, so
    // tasks stay in order across the wrap).
    static std::uint32_t CurrentTick() { return static_cast<std::uint32_t>(m_ulTick.load()); }

protected:
    void Init() override;

private:
    class Stopwatch {
    public:
        // Whole milliseconds since the last restart; 0 before the first.
        std::uint64_t elapsedMilliseconds() const;
        // Restarts at the last whole millisecond counted, so no fraction is lost between ticks.
        void restartAfter(std::uint64_t countedMilliseconds);

    private:
        bool m_running = false;
        double m_startedAt = 0.0;
    };

    static inline std::uint32_t m_uiNextTimeId = 0;
    static inline std::atomic<std::uint64_t> m_ulTick{0};
    static inline std::unique_ptr<std::deque<std::unique_ptr<AbstractTimeTask>>> m_queue;
    static inline std::unique_ptr<Stopwatch> m_stopWatch;
    static inline std::mutex m_queueLock;
};

}  // namespace gyro
