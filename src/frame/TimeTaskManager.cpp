/*
 * Runs queued tasks on a millisecond tick. Init() creates the queue and the stopwatch, AddTimer()
 * appends a task due at the current tick plus its delay, and Tick() adds the elapsed time and
 * takes tasks from the front. Actions run with the queue lock released, so they may add timers
 * themselves.
 */
#include "frame/TimeTaskManager.h"

#include <cmath>

#include "platform/core/Time.h"
#include "platform/log/Log.h"

namespace gyro {

void TimeTaskManager::Init() {
    std::lock_guard lock(m_queueLock);
    m_queue = std::make_unique<std::deque<std::unique_ptr<AbstractTimeTask>>>();
    m_stopWatch = std::make_unique<Stopwatch>();
}

std::uint64_t TimeTaskManager::Stopwatch::elapsedMilliseconds() const {
    if (!m_running) return 0;
    // The nudge keeps a whole millisecond from reading as 0.999... after rounding.
    const double ms = (platform::Time::realtimeSinceStartup() - m_startedAt) * 1000.0 + 1e-6;
    return ms > 0.0 ? static_cast<std::uint64_t>(std::floor(ms)) : 0;
}

// Moves the start on by the milliseconds counted instead of to the present, so fractions are not
// lost: of 16.7 ms, 16 are counted and 0.7 goes into the next reading. The first call only starts
// the clock.
void TimeTaskManager::Stopwatch::restartAfter(std::uint64_t countedMilliseconds) {
    if (!m_running) {
        m_running = true;
        m_startedAt = platform::Time::realtimeSinceStartup();
        return;
    }
    m_startedAt += static_cast<double>(countedMilliseconds) / 1000.0;
}

std::uint32_t TimeTaskManager::AddTimer(std::uint32_t start, std::int32_t interval, std::function<void()> action) {
    std::lock_guard lock(m_queueLock);
    if (!m_queue) {
        platform::log::error("TimeTaskManager: task added before the scheduler was initialised; dropped");
        return 0;
    }
    const std::uint32_t id = ++m_uiNextTimeId;
    m_queue->push_back(std::make_unique<TimeTask>(id, interval, m_ulTick.load() + start, std::move(action)));
    return id;
}

void TimeTaskManager::Tick() {
    if (!m_queue || !m_stopWatch) return;  // only an instance made outside Instance() lacks them
    const std::uint64_t elapsed = m_stopWatch->elapsedMilliseconds();
    m_ulTick += elapsed;
    m_stopWatch->restartAfter(elapsed);
    // Fixed for the whole call; time spent in the actions counts in the next Tick().
    const std::uint64_t now = m_ulTick.load();

    for (;;) {
        std::unique_ptr<AbstractTimeTask> once;
        AbstractTimeTask* task = nullptr;
        {
            std::lock_guard lock(m_queueLock);
            if (m_queue->empty() || now < m_queue->front()->NextTick()) return;
            std::unique_ptr<AbstractTimeTask> head = std::move(m_queue->front());
            m_queue->pop_front();
            task = head.get();
            if (head->Interval() > 0) {
                // Counted from the due tick, not from now, so a late run does not shift the later
                // ones. A lone task due at 100 with interval 50, reached at tick 230, runs for
                // 100, 150 and 200 in this call and is next due at 250.
                head->setNextTick(head->NextTick() + static_cast<std::uint64_t>(head->Interval()));
                m_queue->push_back(std::move(head));  // only Tick removes tasks, so `task` stays valid
            } else {
                // Keeps the one-time task alive through DoAction(); it is freed at the end of this
                // pass.
                once = std::move(head);
            }
        }
        task->DoAction();
    }
}

}  // namespace gyro
