/*
 * Steps routines and fires delayed calls, both driven by Tick: routines advance first, then the
 * calls that have come due run. Start and CallLater append items, while stopping and cancelling
 * mark them. Compact erases marked items only once _busy is back to zero, because loops further up
 * the stack still rely on their indexes. An exception from a routine step or a delayed action is
 * logged and ends just that item.
 */
#include "engine/Scheduler.hpp"

#include "engine/Log.hpp"
#include "engine/Time.hpp"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

namespace engine {
// Touches only the shared state, so a default-made handle does nothing here. The queued action
// itself stays in _calls until a later Compact.
void DelayedCall::Cancel() const {
    if (_state) {
        _state->cancelled = true;
    }
}

bool DelayedCall::IsPending() const {
    return _state && !_state->cancelled && !_state->done;
}

Scheduler::~Scheduler() {
    // Frames are destroyed before the vector so that a routine's locals may still
    // look the scheduler up while they unwind.
    for (auto& entry : _routines) {
        // Marked before the frame goes, so a local that asks IsRunning while unwinding already
        // gets false for this routine.
        entry->stopped = true;
        entry->routine = Routine();
    }
}

RoutineHandle Scheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) {
        return {};
    }
    auto entry = std::make_unique<Entry>();
    entry->id = _nextId++;
    entry->owner = owner;
    entry->routine = std::move(routine);
    // The entry lives on the heap, so this pointer holds even when the first step starts more
    // routines and _routines reallocates.
    Entry* raw = entry.get();
    _routines.push_back(std::move(entry));
    Advance(*raw, true);
    // A routine that ended within its first step yields the empty handle, which tests false.
    if (raw->stopped) {
        Compact();
        return {};
    }
    return {raw->id};
}

// One step of a routine. The ready check counts as part of the step: it resumes a
// child the routine waits on, and runs WaitUntil conditions, all of which may stop this
// routine (or the one that started it) while its frame is still on the stack.
void Scheduler::Advance(Entry& entry, bool first) {
    ++_busy;
    entry.resuming = true;
    bool alive = true;
    try {
        // A first step has no wait to check. Ready may itself stop this entry, so stopped is read
        // again before resuming.
        if (first || entry.routine.Ready()) {
            alive = !entry.stopped && entry.routine.Resume();
        }
    } catch (...) {
        LogMessage(LogSeverity::Error, DescribeCurrentException("routine failed"));
        alive = false;
    }
    entry.resuming = false;
    --_busy;
    // The frame is released here, after it has left the stack. This also finishes a stop that
    // StopEntry could only mark.
    if (!alive || entry.stopped) {
        entry.stopped = true;
        entry.routine = Routine();
    }
}

void Scheduler::StopEntry(Entry& entry) {
    if (entry.stopped) {
        return;
    }
    entry.stopped = true;
    if (!entry.resuming) {
        entry.routine = Routine();
    }
}

void Scheduler::Stop(RoutineHandle handle) {
    // Destroying a frame runs its locals' destructors, which may call back into the scheduler. The
    // raised count holds off Compact, and indexes survive a growing vector.
    ++_busy;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i]->id == handle.id) {
            StopEntry(*_routines[i]);
            break;
        }
    }
    --_busy;
    Compact();
}

// A null owner matches the routines that were started without one.
void Scheduler::StopAll(const void* owner) {
    ++_busy;
    for (std::size_t i = 0; i < _routines.size(); ++i) {
        if (_routines[i]->owner == owner) {
            StopEntry(*_routines[i]);
        }
    }
    --_busy;
    Compact();
}

bool Scheduler::IsRunning(RoutineHandle handle) const {
    // Stopped entries can stay listed until Compact, so a matching id alone is not enough.
    return std::any_of(_routines.begin(), _routines.end(),
                       [&](const auto& e) { return e->id == handle.id && !e->stopped; });
}

std::size_t Scheduler::RunningCount() const {
    return static_cast<std::size_t>(
        std::count_if(_routines.begin(), _routines.end(), [](const auto& e) { return !e->stopped; }));
}

DelayedCall Scheduler::CallLater(double seconds, std::function<void()> action, TimeMode mode,
                                 std::weak_ptr<const void> life) {
    Pending call;
    call.state = std::make_shared<DelayedCall::State>();
    call.action = std::move(action);
    call.mode = mode;
    call.until = (mode == TimeMode::Scaled ? Time::GetTime() : Time::RealtimeSinceStartup()) + seconds;
    call.frame = Time::FrameCount();
    // An empty weak_ptr also reads as expired; this flag tells a call without a life from one
    // whose life ended later.
    call.tracked = !life.expired();
    call.life = std::move(life);
    DelayedCall handle(call.state);
    _calls.push_back(std::move(call));
    return handle;
}

bool Scheduler::Due(const Pending& call) const {
    // Tick counts the calls after advancing the routines, so a call made by a routine in frame 10
    // is already in range. This test holds it until frame 11, even with a delay of 0.
    if (Time::FrameCount() <= call.frame) {
        return false;
    }
    const double now = call.mode == TimeMode::Scaled ? Time::GetTime() : Time::RealtimeSinceStartup();
    return now + Time::kTimeEpsilon >= call.until;
}

void Scheduler::Tick() {
    ++_busy;
    // Routines started during the loop had their first step in Start; the fixed count leaves their
    // next one to a later tick.
    const std::size_t routineCount = _routines.size();
    for (std::size_t i = 0; i < routineCount && i < _routines.size(); ++i) {
        Entry* entry = _routines[i].get();
        if (!entry->stopped) {
            Advance(*entry, false);
        }
    }

    const std::size_t callCount = _calls.size();
    for (std::size_t i = 0; i < callCount && i < _calls.size(); ++i) {
        Pending& call = _calls[i];
        if (call.state->done || call.state->cancelled || !Due(call)) {
            continue;
        }
        call.state->done = true;
        if (call.tracked && call.life.expired()) {
            continue;
        }
        // Moved out first because the action may call CallLater, which can reallocate _calls and
        // leave the reference dangling.
        auto action = std::move(call.action);
        try {
            action();
        } catch (...) {
            LogMessage(LogSeverity::Error, DescribeCurrentException("delayed call failed"));
        }
    }
    --_busy;
    Compact();
}

double Scheduler::SecondsToNextWake(double scaledNow, double realNow, double timeScale) const {
    constexpr double kNever = std::numeric_limits<double>::infinity();
    const auto until = [&](TimeMode mode, double time) {
        if (mode == TimeMode::Unscaled) {
            return time - realNow;
        }
        // Converts scaled time to real time: 2 scaled seconds left at a scale of 0.5 are 4 real
        // ones. At scale 0 scaled time stands still, so such a wait never comes due.
        return timeScale > 0.0 ? (time - scaledNow) / timeScale : kNever;
    };
    double soonest = kNever;
    for (const auto& entry : _routines) {
        const RoutineWait* wait = entry->stopped ? nullptr : entry->routine.CurrentWait();
        if (wait == nullptr) {
            continue;
        }
        switch (wait->kind) {
        case RoutineWait::Kind::ScaledSeconds:
            soonest = std::min(soonest, until(TimeMode::Scaled, wait->until));
            break;
        case RoutineWait::Kind::RealSeconds:
            soonest = std::min(soonest, until(TimeMode::Unscaled, wait->until));
            break;
        default:
            return 0.0;
        }
    }
    for (const Pending& call : _calls) {
        if (!call.state->done && !call.state->cancelled) {
            soonest = std::min(soonest, until(call.mode, call.until));
        }
    }
    // An overdue item gives a negative difference, which becomes 0.
    return std::max(0.0, soonest);
}

void Scheduler::Compact() {
    if (_busy > 0) {
        return;
    }
    std::erase_if(_routines, [](const auto& e) { return e->stopped; });
    std::erase_if(_calls, [](const Pending& c) { return c.state->done || c.state->cancelled; });
}

} // namespace engine
