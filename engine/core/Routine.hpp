#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace tt {

// A resumable routine: a C++20 coroutine that waits with `co_await wait(seconds)` or
// `co_await next_frame()`. Routines are started by Component::start_routine and driven by the
// RoutineScheduler on the main thread.
class Routine {
public:
    struct promise_type {
        double delay = 0.0;  // seconds asked for by the wait the routine is suspended in

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle release() { return std::exchange(handle_, {}); }

private:
    void reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }
    Handle handle_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept { handle.promise().delay = seconds; }
    void await_resume() const noexcept {}
};

// Resumes in the first frame whose time has reached now + seconds (never in the same frame).
inline WaitSeconds wait(double seconds) {
    return WaitSeconds{seconds};
}
// Resumes in the next frame.
inline WaitSeconds next_frame() {
    return WaitSeconds{0.0};
}

}  // namespace tt
