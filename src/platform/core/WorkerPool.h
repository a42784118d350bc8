#pragma once
// A fixed number of worker threads for blocking jobs (HTTP requests, file writes), in place
// of a thread per call. Jobs posted with the same non-empty key run one at a time, in the
// order they were posted; others run in any order, as workers come free.
//
// The destructor finishes every job already posted, then joins the workers.

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void post(std::function<void()> job, std::string key = {});
    // Blocks until every job posted so far has run (never call it from a job).
    void waitIdle();

    std::size_t threads() const { return m_workers.size(); }
    // Jobs posted and not yet started.
    std::size_t waiting() const;

private:
    struct Job {
        std::function<void()> run;
        std::string key;
    };
    void work();

    mutable std::mutex m_lock;
    std::condition_variable m_ready;  // a job can start, or the pool stops
    std::condition_variable m_idle;   // a job ended
    std::deque<Job> m_queue;          // jobs that may start now
    // Keys with a job queued or running, and the jobs of that key that wait behind it.
    std::map<std::string, std::deque<std::function<void()>>> m_held;
    std::size_t m_running = 0;
    std::size_t m_heldCount = 0;
    bool m_stop = false;
    std::vector<std::thread> m_workers;
};

}  // namespace platform
