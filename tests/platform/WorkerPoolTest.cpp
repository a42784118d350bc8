// The worker pool: never more jobs at once than it has threads, and the jobs of one key one
// at a time in the order they were posted.
#include "platform/core/WorkerPool.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::WorkerPool;

// Polls `pred` every millisecond and gives up with false after `limit`, so a stuck pool fails a
// test instead of hanging it. `pred` runs on the calling thread while jobs are running, so what it
// reads must be atomic or locked.
bool waitFor(const std::function<bool()>& pred, std::chrono::seconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(WorkerPool, RunsNoMoreJobsAtOnceThanItHasThreads) {
    WorkerPool pool(3);
    std::mutex lock;
    std::condition_variable released;
    bool open = false;
    std::atomic<int> running{0}, most{0}, done{0};
    for (int i = 0; i < 10; ++i)
        pool.post([&] {
            const int now = ++running;
            // Raises `most` to `now` unless it is already that high. A failed exchange reloads m,
            // so the loop ends as soon as another job has recorded an equal or greater count.
            for (int m = most; now > m && !most.compare_exchange_weak(m, now);) {}
            std::unique_lock l(lock);
            released.wait(l, [&] { return open; });
            --running;
            ++done;
        });
    // Three run and hold their threads; the other seven wait for one.
    ASSERT_TRUE(waitFor([&] { return running == 3 && pool.waiting() == 7; }));
    {
        // The flag changes under the mutex the jobs wait with; otherwise a job that had just read
        // false could miss the notification and sleep on.
        std::lock_guard l(lock);
        open = true;
    }
    released.notify_all();
    // The jobs refer to locals declared after the pool, which are destroyed before it, so they
    // must all have finished by the end of the test.
    pool.waitIdle();
    EXPECT_EQ(done, 10);
    EXPECT_EQ(most, 3);
    EXPECT_EQ(pool.waiting(), 0u);
}

TEST(WorkerPool, JobsOfOneKeyRunOneAtATimeInOrder) {
    WorkerPool pool(4);
    const std::vector<std::string> keys = {"a", "b", "c", ""};
    std::mutex lock;
    std::map<std::string, std::vector<int>> order;
    std::map<std::string, std::atomic<int>> inside;
    // Makes every entry before the first job is posted. The jobs then only look keys up and never
    // insert, so `inside` needs no lock, unlike `order`.
    for (const auto& k : keys) inside[k] = 0;
    std::atomic<bool> overlapped{false};
    for (int i = 0; i < 400; ++i) {
        const std::string key = keys[static_cast<std::size_t>(i) % keys.size()];
        pool.post(
            [&, key, i] {
                if (!key.empty() && ++inside[key] > 1) overlapped = true;
                // Gives other workers a chance to enter while this job is still counted as inside.
                std::this_thread::yield();
                {
                    std::lock_guard l(lock);
                    order[key].push_back(i);
                }
                if (!key.empty()) --inside[key];
            },
            key);
    }
    pool.waitIdle();
    EXPECT_FALSE(overlapped);
    for (const auto& k : {"a", "b", "c"}) {
        SCOPED_TRACE(k);
        ASSERT_EQ(order[k].size(), 100u);
        // i rises with each post, so sorted numbers mean posting order was kept. Jobs with an
        // empty key are only counted.
        EXPECT_TRUE(std::is_sorted(order[k].begin(), order[k].end()));
    }
    EXPECT_EQ(order[""].size(), 100u);
}

// With a single thread, the second job can run only if the worker outlives the exception; one that
// escaped a std::thread would end the process.
TEST(WorkerPool, AJobThatThrowsIsLoggedAndTheWorkerGoesOn) {
    WorkerPool pool(1);
    pool.post([] { throw std::runtime_error("broken job"); });
    std::atomic<bool> after{false};
    pool.post([&] { after = true; });
    pool.waitIdle();
    EXPECT_TRUE(after);
}

}  // namespace
