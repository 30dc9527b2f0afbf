/*
 * Runs a list of asynchronous checks in order and folds their answers into one task. CheckTriggers
 * starts a run with its own copy of the list, and Continue walks it, looping over answers that are
 * already there and stopping at one that is still pending. That trigger's continuation later picks
 * the walk up again from the run's shared state. A run ends on the first false, at the end of the
 * list or through Cancel.
 */
#include "shell/uitools/AwaitableTriggers.hpp"

#include "engine/Log.hpp"
#include "framework/logging/LogChannel.hpp"

#include <exception>
#include <optional>
#include <utility>

// State shared by the walk and its continuations; `next` is the index of the entry to start next.
struct AwaitableTriggers::Run {
    std::vector<AwaitableTrigger> triggers;
    std::size_t next = 0;
    bool cancelled = false;
    engine::TaskCompletionSource<bool> answer;
    // The trigger being awaited. Its continuation holds the run only weakly, so a trigger
    // that never answers does not keep itself and the run alive through each other.
    std::optional<engine::Task<bool>> waiting;
};

namespace {

void ReportFailure(std::exception_ptr error) {
    // Rethrown so that the error is the current exception when its description is built.
    try {
        std::rethrow_exception(std::move(error));
    } catch (...) {
        UILogger::Error(engine::DescribeCurrentException("a home screen trigger failed"),
                        {"AwaitableTriggers"});
    }
}

// A failed trigger counts as one with nothing to do.
bool Passed(const engine::Task<bool>& task) {
    // Tested before Result is read, since a faulted task has no answer to give.
    if (task.IsFaulted()) {
        ReportFailure(task.Error());
        return true;
    }
    return task.Result();
}

} // namespace

AwaitableTrigger AwaitableTrigger::FromPromise(Promise promise) {
    AwaitableTrigger trigger;
    trigger._usePromise = true;
    trigger._promiseTrigger = std::move(promise);
    return trigger;
}

engine::Task<bool> AwaitableTrigger::GetTask() const {
    if (_usePromise) {
        return _promiseTrigger ? _promiseTrigger() : engine::CompletedTask(true);
    }
    return _awaitableTrigger != nullptr ? _awaitableTrigger->CheckTrigger() : engine::CompletedTask(true);
}

engine::Task<bool> AwaitableTriggers::CheckTriggers() {
    // One run at a time: a run still waiting answers false before the new one starts.
    Cancel();
    _run = std::make_shared<Run>();
    // A copy, so later edits of the public list do not disturb a run that is waiting.
    _run->triggers = triggers;
    engine::Task<bool> answer = _run->answer.GetTask();
    Continue(_run);
    return answer;
}

void AwaitableTriggers::Cancel() {
    if (_run != nullptr) {
        _run->cancelled = true;
        // The run may have answered already, as a finished one stays in `_run`; the Try form
        // leaves that answer as it is.
        _run->answer.TrySetResult(false);
        _run.reset();
    }
}

void AwaitableTriggers::Continue(const std::shared_ptr<Run>& run) {
    while (!run->cancelled) {
        if (run->next >= run->triggers.size()) {
            run->answer.TrySetResult(true);
            return;
        }
        // Advanced before the call, so a trigger that throws is passed over. With three entries
        // and the second pending, `next` is 2 and the continuation resumes at the third.
        const AwaitableTrigger& trigger = run->triggers[run->next++];
        std::optional<engine::Task<bool>> task;
        try {
            task = trigger.GetTask();
        } catch (...) {
            ReportFailure(std::current_exception());
            continue;
        }
        if (!task->IsCompleted()) {
            // Stored before the continuation is attached, because the continuation takes the task
            // from here.
            run->waiting = *task;
            task->OnCompleted([weak = std::weak_ptr<Run>(run)] {
                const std::shared_ptr<Run> awaited = weak.lock();
                if (awaited == nullptr || awaited->cancelled) {
                    return;
                }
                const engine::Task<bool> done = *std::exchange(awaited->waiting, std::nullopt);
                if (Passed(done)) {
                    Continue(awaited);
                } else {
                    awaited->answer.TrySetResult(false);
                }
            });
            return;
        }
        if (!Passed(*task)) {
            run->answer.TrySetResult(false);
            return;
        }
    }
}
