#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

// What a suspended routine waits for. The scheduler resumes it in the first frame,
// after the one it suspended in, where the condition holds.
struct RoutineWait {
    enum class Kind { Frames, ScaledSeconds, RealSeconds, Until, While, Child };
    RoutineWait() = default;
    explicit RoutineWait(Kind k) : kind(k) {}

    Kind kind = Kind::Frames;
    std::int64_t frame = 0;     // frame the wait began in
    std::int64_t frames = 1;    // Frames: frames to wait
    double until = 0.0;         // ScaledSeconds / RealSeconds: time to reach
    std::function<bool()> test; // Until / While
};

// A routine: a coroutine that waits across frames with co_await on WaitForSeconds,
// WaitForSecondsRealtime, NextFrame, WaitFrames, WaitUntil, WaitWhile or another
// Routine (which then runs as its child). Start one with Component::StartRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        RoutineWait wait;
        std::coroutine_handle<promise_type> child;
        std::exception_ptr error;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }

    // Runs until the next wait (or the end). Returns false once finished.
    bool Resume();
    // True when what it waits for holds now (a child routine is stepped by this call).
    bool Ready();
    // What it (or the child it runs, innermost first) waits for now; null once done.
    const RoutineWait* CurrentWait() const;

    // Awaiting a routine runs it as a child: it starts at once and the parent goes on
    // after the child ends.
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle handle) : _handle(handle) {}
    void Reset();
    static bool Ready(Handle handle);
    static bool Resume(Handle handle);

    Handle _handle;
};

namespace detail {
void BeginWait(Routine::Handle handle, RoutineWait wait);
} // namespace detail

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::BeginWait(h, RoutineWait(RoutineWait::Kind::Frames));
    }
    void await_resume() const noexcept {}
};

struct WaitFrames {
    std::int64_t count = 1;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSeconds {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForSecondsRealtime {
    double seconds = 0.0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

} // namespace engine
