/*
 * Runs posted jobs on a fixed set of threads that share one queue under one lock. post() queues a
 * job, or holds it back while its key is busy; the worker that ends a job of that key releases the
 * next one.
 */
#include "platform/core/WorkerPool.h"

#include <exception>

#include "platform/core/Assert.h"
#include "platform/log/Log.h"

namespace platform {

WorkerPool::WorkerPool(std::size_t threads) {
    GYRO_ASSERT(threads > 0, "a worker pool needs at least one thread");
    m_workers.reserve(threads);
    // A thread may enter work() at once; m_workers is declared last in the class, so the lock and
    // queues already exist.
    for (std::size_t i = 0; i < threads; ++i) m_workers.emplace_back([this] { work(); });
}

WorkerPool::~WorkerPool() {
    waitIdle();
    {
        std::lock_guard lock(m_lock);
        m_stop = true;
    }
    m_ready.notify_all();
    for (auto& t : m_workers) t.join();
}

void WorkerPool::post(std::function<void()> job, std::string key) {
    {
        std::lock_guard lock(m_lock);
        if (!key.empty()) {
            // An entry in m_held means that the key is busy, even when its list is empty.
            auto [it, first] = m_held.try_emplace(key);
            if (!first) {
                it->second.push_back(std::move(job));
                ++m_heldCount;
                return;
            }
        }
        m_queue.push_back(Job{std::move(job), std::move(key)});
    }
    m_ready.notify_one();
}

void WorkerPool::work() {
    std::unique_lock lock(m_lock);
    for (;;) {
        m_ready.wait(lock, [this] { return m_stop || !m_queue.empty(); });
        if (m_queue.empty()) return;  // stopping, and nothing left
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        ++m_running;
        // Jobs run without the lock, so a job may post others.
        lock.unlock();
        // An exception leaving a thread's function would end the process.
        try {
            job.run();
        } catch (const std::exception& e) {
            log::errorf("a background job failed: {}", e.what());
        } catch (...) {
            log::error("a background job failed");
        }
        lock.lock();
        --m_running;
        if (!job.key.empty()) {
            auto it = m_held.find(job.key);
            if (it->second.empty()) {
                m_held.erase(it);
            } else {
                // The follower is queued under the same lock that lowers m_running, so waitIdle()
                // cannot see a false idle in between. The key's entry stays, which keeps later
                // posts behind it.
                m_queue.push_back(Job{std::move(it->second.front()), job.key});
                it->second.pop_front();
                --m_heldCount;
                m_ready.notify_one();
            }
        }
        m_idle.notify_all();
    }
}

void WorkerPool::waitIdle() {
    std::unique_lock lock(m_lock);
    m_idle.wait(lock, [this] { return m_queue.empty() && m_running == 0 && m_heldCount == 0; });
}

std::size_t WorkerPool::waiting() const {
    std::lock_guard lock(m_lock);
    return m_queue.size() + m_heldCount;
}

}  // namespace platform
