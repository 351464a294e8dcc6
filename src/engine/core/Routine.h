// Step-wise routines as C++20 coroutines:
//
//   Routine fade() {
//       while (alpha < 1) { alpha += 0.1f; co_await nextFrame(); }
//       co_await wait(0.5f);
//       co_await otherRoutine(); // runs the nested routine to its end
//   }
//
// A routine is started with Component::startRoutine, which runs its first step at once and
// hands the rest to the runtime's scheduler; it ends with its component.
#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> continuation; // the routine awaiting this one, if any
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        auto final_suspend() noexcept {
            struct Resumer {
                bool await_ready() noexcept { return false; }
                std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                    auto next = h.promise().continuation;
                    return next ? next : std::noop_coroutine();
                }
                void await_resume() noexcept {}
            };
            return Resumer{};
        }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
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

    bool done() const { return !handle_ || handle_.done(); }
    Handle release() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it until it ends; the awaiting routine then goes on.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        handle_.promise().continuation = awaiting;
        return handle_; // the nested routine runs its first step now
    }
    void await_resume() const {}

private:
    void reset() {
        if (handle_)
            handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Suspends the running routine for `seconds` of game time (0 or less: until the next frame).
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};
// Suspends the running routine until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const;
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(float seconds) {
    return {seconds};
}
inline NextFrame nextFrame() {
    return {};
}

} // namespace engine
