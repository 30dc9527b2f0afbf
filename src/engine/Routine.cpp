/*
 * Steps coroutines from frame to frame. An awaiter stores a RoutineWait in the promise of the
 * suspending coroutine; Ready tests it against the clock and frame count, and Resume runs on to
 * the next suspension. Ready on a parent also steps its child, so a chain is driven from its
 * outermost routine alone.
 */
#include "engine/Routine.hpp"

#include "engine/Log.hpp"
#include "engine/Time.hpp"

#include <string>

namespace engine {
namespace {

void LogRoutineError(const std::exception_ptr& error) {
    try {
        // Rethrown because DescribeCurrentException needs an exception in flight.
        std::rethrow_exception(error);
    } catch (...) {
        LogMessage(LogSeverity::Error, DescribeCurrentException("routine failed"));
    }
}

} // namespace

namespace detail {
void BeginWait(Routine::Handle handle, RoutineWait wait) {
    wait.frame = Time::FrameCount();
    handle.promise().wait = std::move(wait);
    // Drops the child of an earlier wait, so a caller waiting on a child must set it after this
    // call.
    handle.promise().child = {};
}
} // namespace detail

void WaitFrames::await_suspend(Routine::Handle h) const {
    RoutineWait wait(RoutineWait::Kind::Frames);
    // Zero and negative counts become 1, so the wait cannot end in the frame it began.
    wait.frames = count < 1 ? 1 : count;
    detail::BeginWait(h, std::move(wait));
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    RoutineWait wait(RoutineWait::Kind::ScaledSeconds);
    wait.until = Time::GetTime() + seconds;
    detail::BeginWait(h, std::move(wait));
}

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    RoutineWait wait(RoutineWait::Kind::RealSeconds);
    wait.until = Time::RealtimeSinceStartup() + seconds;
    detail::BeginWait(h, std::move(wait));
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    RoutineWait wait(RoutineWait::Kind::Until);
    wait.test = condition;
    detail::BeginWait(h, std::move(wait));
}

void WaitWhile::await_suspend(Routine::Handle h) const {
    RoutineWait wait(RoutineWait::Kind::While);
    wait.test = condition;
    detail::BeginWait(h, std::move(wait));
}

void Routine::Reset() {
    if (_handle) {
        // Destroying the suspended frame also destroys its locals, including any Routine held
        // there.
        _handle.destroy();
        _handle = {};
    }
}

bool Routine::Resume() {
    return Resume(_handle);
}
bool Routine::Ready() {
    return Ready(_handle);
}

const RoutineWait* Routine::CurrentWait() const {
    Handle handle = _handle;
    while (handle && !handle.done()) {
        const auto& promise = handle.promise();
        if (promise.wait.kind != RoutineWait::Kind::Child || !promise.child) {
            return &promise.wait;
        }
        handle = promise.child;
    }
    return nullptr;
}

bool Routine::Resume(Handle handle) {
    if (!handle || handle.done()) {
        return false;
    }
    handle.resume();
    if (handle.done()) {
        // An exception stops here: it is logged and not passed on, so a waiting parent continues
        // as after a normal end.
        if (handle.promise().error) {
            LogRoutineError(handle.promise().error);
            handle.promise().error = nullptr;
        }
        return false;
    }
    return true;
}

bool Routine::Ready(Handle handle) {
    if (!handle || handle.done()) {
        return false;
    }
    auto& promise = handle.promise();
    const RoutineWait& wait = promise.wait;
    const std::int64_t frame = Time::FrameCount();
    switch (wait.kind) {
    case RoutineWait::Kind::Child:
        if (Ready(promise.child)) {
            Resume(promise.child);
        }
        // A child that ends in this step makes the parent ready in the same frame.
        if (promise.child.done()) {
            promise.child = {};
            return true;
        }
        return false;
    case RoutineWait::Kind::Frames:
        // Begun in frame 10 with frames = 2, this holds from frame 12 on.
        return frame >= wait.frame + wait.frames;
    case RoutineWait::Kind::ScaledSeconds:
        // The frame test makes even a zero-second wait last until a later frame; the epsilon
        // absorbs rounding in the times.
        return frame > wait.frame && Time::GetTime() + Time::kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::RealSeconds:
        return frame > wait.frame && Time::RealtimeSinceStartup() + Time::kTimeEpsilon >= wait.until;
    case RoutineWait::Kind::Until:
        // An empty test keeps Until waiting for good, but lets While end in the next frame.
        return frame > wait.frame && wait.test && wait.test();
    case RoutineWait::Kind::While:
        return frame > wait.frame && !(wait.test && wait.test());
    }
    return false;
}

bool Routine::await_suspend(Handle parent) {
    // Runs the child to its first wait. If it ends at once, returning false lets the parent
    // continue without suspending.
    Resume(_handle);
    if (Done()) {
        return false;
    }
    RoutineWait wait(RoutineWait::Kind::Child);
    detail::BeginWait(parent, std::move(wait));
    parent.promise().child = _handle;
    return true;
}

} // namespace engine
