/*
 * Holds one scheduled action with its id, interval and due tick. The abstract base keeps the
 * numbers the scheduler reads and moves on, and TimeTask supplies the callable. Neither takes a
 * lock, so code sharing a task between threads must guard it.
 */
#pragma once
// Tasks of the millisecond scheduler (TimeTaskManager).

#include <cstdint>
#include <functional>

namespace gyro {

class AbstractTimeTask {
public:
    AbstractTimeTask(std::uint32_t timeId, std::int32_t interval, std::uint64_t nextTick)
        : m_uiTimeId(timeId), m_iInterval(interval), m_ulNextTick(nextTick) {}
    // The scheduler's queue owns tasks through pointers to this base, so deleting them needs a
    // virtual destructor.
    virtual ~AbstractTimeTask() = default;

    std::uint32_t TimeId() const { return m_uiTimeId; }
    void setTimeId(std::uint32_t id) { m_uiTimeId = id; }
    // Milliseconds between runs; 0 or less runs the task once.
    std::int32_t Interval() const { return m_iInterval; }
    void setInterval(std::int32_t interval) { m_iInterval = interval; }
    // The scheduler tick at which the task is next due.
    std::uint64_t NextTick() const { return m_ulNextTick; }
    void setNextTick(std::uint64_t tick) { m_ulNextTick = tick; }

    virtual const std::function<void()>& Action() const = 0;
    virtual void setAction(std::function<void()> action) = 0;
    virtual void DoAction() = 0;

private:
    std::uint32_t m_uiTimeId;
    std::int32_t m_iInterval;
    std::uint64_t m_ulNextTick;
};

class TimeTask : public AbstractTimeTask {
public:
    TimeTask(std::uint32_t timeId, std::int32_t interval, std::uint64_t nextTick, std::function<void()> action)
        : AbstractTimeTask(timeId, interval, nextTick), m_action(std::move(action)) {}

    // The reference points into the task and ends with it.
    const std::function<void()>& Action() const override { return m_action; }
    // Not to be called from the running action itself, since the assignment replaces the callable
    // being executed.
    void setAction(std::function<void()> action) override { m_action = std::move(action); }
    // An empty action is allowed and does nothing; calling an empty std::function would throw.
    void DoAction() override {
        if (m_action) m_action();
    }

private:
    std::function<void()> m_action;
};

}  // namespace gyro
