/*
 * Lets a coroutine pause for a number of seconds that whoever resumes it reads from its promise.
 * Routine owns the coroutine frame and destroys it unless release() has handed the handle on.
 */
#pragma once
#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

// A routine is a C++20 coroutine that can wait for scene time: `co_await wait(4.0);`.
class Routine {
public:
    struct promise_type {
        double waitSeconds = 0;
        std::exception_ptr error;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        // The body does not run until someone first resumes the handle.
        std::suspend_always initial_suspend() noexcept { return {}; }
        // Staying suspended at the end keeps the frame, and the error in it, readable until the
        // owner destroys it.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() { reset(); }

    Handle handle() const { return h_; }
    // The caller must now destroy the frame itself.
    Handle release() { return std::exchange(h_, {}); }

private:
    void reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    // Only records the request; nothing here measures time or resumes the routine.
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitSeconds = seconds; }
    void await_resume() const noexcept {}
};

inline WaitSeconds wait(double seconds) { return {seconds}; }

}  // namespace engine
