#pragma once

#include "engine/Routine.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TimeMode { Scaled, Unscaled };

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

// A call scheduled for later; Cancel makes sure it never runs.
class DelayedCall {
public:
    DelayedCall() = default;
    void Cancel() const;
    bool IsPending() const;

private:
    friend class Scheduler;
    struct State {
        bool cancelled = false;
        bool done = false;
    };
    explicit DelayedCall(std::shared_ptr<State> state) : _state(std::move(state)) {}
    std::shared_ptr<State> _state;
};

// Runs routines and delayed calls once per frame, after the component updates.
// Nothing scheduled in a frame runs before the next frame.
class Scheduler {
public:
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;
    ~Scheduler();

    // Runs the routine at once up to its first wait. `owner` groups routines for StopAll.
    RoutineHandle Start(Routine routine, const void* owner = nullptr);
    void Stop(RoutineHandle handle);
    void StopAll(const void* owner);
    bool IsRunning(RoutineHandle handle) const;
    std::size_t RunningCount() const;

    // `life`, when given, skips the call once the object it belongs to is gone.
    DelayedCall CallLater(double seconds, std::function<void()> action, TimeMode mode = TimeMode::Scaled,
                          std::weak_ptr<const void> life = {});

    void Tick();

    // Real seconds from now until the first routine or delayed call can be due, given
    // the engine's scaled and real time and its time scale: 0 when one waits by frames
    // or on a condition (those are checked every frame), infinity when nothing waits.
    double SecondsToNextWake(double scaledNow, double realNow, double timeScale) const;

private:
    struct Entry {
        std::uint64_t id = 0;
        const void* owner = nullptr;
        Routine routine;
        bool stopped = false;
        bool resuming = false; // its frame is on the call stack: a stop only marks it
    };
    struct Pending {
        std::shared_ptr<DelayedCall::State> state;
        std::function<void()> action;
        TimeMode mode = TimeMode::Scaled;
        double until = 0.0;
        std::int64_t frame = 0;
        bool tracked = false;
        std::weak_ptr<const void> life;
    };

    void StopEntry(Entry& entry);
    void Advance(Entry& entry, bool first);
    void Compact();
    bool Due(const Pending& call) const;

    std::vector<std::unique_ptr<Entry>> _routines;
    std::vector<Pending> _calls;
    std::uint64_t _nextId = 1;
    int _busy = 0; // >0 while entries are walked or resumed: compaction waits
};

} // namespace engine
