/*
 * Wraps a coroutine in a move-only owner and lets its body say what it waits for. Each awaiter
 * writes its condition into the promise and suspends; it resumes nothing itself, so the code
 * driving the handle has to read `wait` and resume when the condition is met.
 */
#pragma once
// Routines spread over frames, as C++20 coroutines:
//
//   Routine Blink(Foo* self) {
//       co_await waitSeconds(0.03f);
//       co_await nextFrame();
//       co_await waitUntil([self] { return self->ready(); });
//   }
//   startRoutine(Blink(this));
//
// A routine is owned by the component that started it and is destroyed with it.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace platform {

using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type {
        enum class Wait { None, Frame, Seconds, Until };
        // `wait` tells which field below applies: `frame` for Frame, `until` for Seconds,
        // `predicate` for Until.
        Wait wait = Wait::None;
        double until = 0.0;
        std::uint64_t frame = 0;
        std::function<bool()> predicate;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // Calling a routine function runs none of its body; that starts with the first resume.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the promise readable, `error` included, and leaves
        // the destruction to the handle's owner.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return m_handle; }
    // After this the Routine no longer destroys the coroutine; whoever takes the handle must do
    // so.
    Handle release() { return std::exchange(m_handle, {}); }

private:
    void reset() {
        if (m_handle) m_handle.destroy();
        m_handle = {};
    }
    Handle m_handle;
};

namespace detail {
double routineClock();         // game time of the current world
std::uint64_t routineFrame();  // frame count of the current world
}  // namespace detail

struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = Routine::promise_type::Wait::Seconds;
        // The wait is stored as a point in time: 0.5 seconds asked at clock 10 gives 10.5.
        h.promise().until = detail::routineClock() + seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().wait = Routine::promise_type::Wait::Frame;
        // Storing the frame of the suspension lets a later frame be told from the current one.
        h.promise().frame = detail::routineFrame();
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    // A condition that already holds lets the routine run on without suspending.
    bool await_ready() const { return predicate(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::promise_type::Wait::Until;
        // The promise takes the predicate over, as the awaiter does not call it again after
        // suspending.
        h.promise().predicate = std::move(predicate);
    }
    void await_resume() const noexcept {}
};

inline WaitSeconds waitSeconds(float seconds) { return WaitSeconds{seconds}; }
inline NextFrame nextFrame() { return NextFrame{}; }
inline WaitUntil waitUntil(std::function<bool()> predicate) { return WaitUntil{std::move(predicate)}; }

}  // namespace platform
