#pragma once
#include <coroutine>
#include <exception>
#include <functional>
#include <utility>

namespace by {

// Awaitables a routine may co_await between its steps.
struct WaitForSeconds {
    float seconds;  // scaled game time
};
struct WaitForSecondsRealtime {
    float seconds;  // unscaled time
};
struct NextFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// A timed routine: a coroutine owned by a component that pauses at co_await and is resumed by
// the engine after the frame hooks once its wait is over. Written as a member function
// returning Routine and started with Component::StartRoutine.
class Routine {
  public:
    enum class WaitKind { None, Frame, Seconds, Realtime, Until };

    struct promise_type {
        WaitKind kind = WaitKind::None;
        double resumeAt = 0.0;
        long waitFrame = -1;  // a wait never ends in the frame it began
        std::function<bool()> until;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always await_transform(WaitForSeconds w);
        std::suspend_always await_transform(WaitForSecondsRealtime w);
        std::suspend_always await_transform(NextFrame);
        std::suspend_always await_transform(WaitUntil w);
    };

    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // True when its wait is over and it should run its next step now.
    bool Ready() const;
    // Runs the routine up to its next co_await (or its end). Rethrows what it threw.
    void Resume();

  private:
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace by
