#pragma once
// Waiting in tests: for a condition, with a deadline, never for a fixed time.

#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Polls pred until it holds or `limit` of real time passes; true when it held.
inline bool waitFor(const std::function<bool()>& pred, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace testing_support
