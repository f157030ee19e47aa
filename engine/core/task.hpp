// Timed continuations: C++20 coroutines owned by the component that started
// them. A Task waits on scaled game seconds, the next frame or the end of the
// frame; it dies with its component, so a wait cut short by a destroy or a
// scene load never resumes.
//
//     engine::Task GUI_Controller::waittoshow() {
//         co_await engine::seconds(2.0f);   // stops while the game is paused
//         FPSInputController::firecount = 0;
//     }
//     // in on_gui: start(waittoshow());
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

// What a suspended task waits for.
struct Wait {
    enum class Kind { none, seconds, next_frame, end_of_frame };
    Kind kind = Kind::none;
    float seconds = 0;            // for Kind::seconds: the length asked for
    bool armed = false;           // the deadline below has been fixed
    double until = 0;             // scaled game time at which a seconds wait ends
    std::int64_t after_frame = 0; // never resumes in this frame or earlier
};

class [[nodiscard]] Task {
public:
    struct promise_type {
        Wait wait;
        std::exception_ptr failure;

        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task() = default;
    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task&& other) noexcept {
        if (this != &other) {
            destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Wait& wait() { return handle_.promise().wait; }
    // Runs the coroutine to its next suspension; rethrows what escaped its body.
    void resume();

private:
    explicit Task(Handle h) : handle_(h) {}
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    Wait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};
}  // namespace detail

// Waits `s` seconds of scaled game time (stands still while the time scale is 0).
inline detail::WaitAwaiter seconds(float s) { return {{Wait::Kind::seconds, s}}; }
// Resumes in the continuation phase of the next frame.
inline detail::WaitAwaiter next_frame() { return {{Wait::Kind::next_frame}}; }
// Resumes at the end of this frame, after rendering and the GUI (screenshots use it).
inline detail::WaitAwaiter end_of_frame() { return {{Wait::Kind::end_of_frame}}; }

}  // namespace engine
