#pragma once

#include "engine/Routine.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class T>
class TaskCompletionSource;

// The future result of work that finishes in a later frame. Completion happens on the
// main thread (the producer completes it there), so continuations run on the main thread
// too. A routine can wait for it with co_await; the result (or the error) comes back there.
template <class T>
class Task {
public:
    bool IsCompleted() const { return _state->result.has_value() || _state->error != nullptr; }
    bool IsFaulted() const { return _state->error != nullptr; }
    std::exception_ptr Error() const { return _state->error; }

    // The value; rethrows the error of a faulted task; a task still running is a logic error.
    const T& Result() const {
        if (_state->error) {
            std::rethrow_exception(_state->error);
        }
        if (!_state->result) {
            throw std::logic_error("Task::Result read before the task completed");
        }
        return *_state->result;
    }

    // Runs `continuation` once the task completes: at once when it already has.
    void OnCompleted(std::function<void()> continuation) const {
        if (IsCompleted()) {
            continuation();
        } else {
            _state->continuations.push_back(std::move(continuation));
        }
    }

    bool await_ready() const noexcept { return IsCompleted(); }
    void await_suspend(Routine::Handle handle) const {
        std::shared_ptr<State> state = _state;
        WaitUntil{[state] { return state->result.has_value() || state->error != nullptr; }}.await_suspend(
            handle);
    }
    const T& await_resume() const { return Result(); }

private:
    friend class TaskCompletionSource<T>;
    struct State {
        std::optional<T> result;
        std::exception_ptr error;
        std::vector<std::function<void()>> continuations;
    };
    explicit Task(std::shared_ptr<State> state) : _state(std::move(state)) {}

    std::shared_ptr<State> _state;
};

// The producer's side of a Task. Only the first completion counts.
template <class T>
class TaskCompletionSource {
public:
    TaskCompletionSource() : _state(std::make_shared<typename Task<T>::State>()) {}

    Task<T> GetTask() const { return Task<T>(_state); }

    bool TrySetResult(T value) {
        if (Done()) {
            return false;
        }
        _state->result.emplace(std::move(value));
        RunContinuations();
        return true;
    }

    bool TrySetException(std::exception_ptr error) {
        if (Done() || error == nullptr) {
            return false;
        }
        _state->error = std::move(error);
        RunContinuations();
        return true;
    }

private:
    bool Done() const { return _state->result.has_value() || _state->error != nullptr; }

    void RunContinuations() {
        std::vector<std::function<void()>> continuations = std::exchange(_state->continuations, {});
        for (const std::function<void()>& continuation : continuations) {
            continuation();
        }
    }

    std::shared_ptr<typename Task<T>::State> _state;
};

// A task that has already completed with `value`.
template <class T>
Task<T> CompletedTask(T value) {
    TaskCompletionSource<T> source;
    source.TrySetResult(std::move(value));
    return source.GetTask();
}

} // namespace engine
