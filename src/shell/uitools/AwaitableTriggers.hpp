#pragma once

#include "engine/Task.hpp"

#include <functional>
#include <memory>
#include <vector>

// A check the home screen awaits each time it opens (a daily reward to collect, a race
// to announce). True: nothing to do, go on; false: it took over the screen.
class IAwaitableTrigger {
public:
    virtual ~IAwaitableTrigger() = default;
    virtual engine::Task<bool> CheckTrigger() = 0;
};

// One entry of the list: either a trigger object or a shared promise that yields the
// answer. The trigger object is wiring: it outlives the home screen that holds it.
class AwaitableTrigger {
public:
    using Promise = std::function<engine::Task<bool>()>;

    AwaitableTrigger() = default;
    explicit AwaitableTrigger(IAwaitableTrigger& trigger) : _awaitableTrigger(&trigger) {}
    static AwaitableTrigger FromPromise(Promise promise);

    // An empty entry answers true at once.
    engine::Task<bool> GetTask() const;

private:
    bool _usePromise = false;
    Promise _promiseTrigger;
    IAwaitableTrigger* _awaitableTrigger = nullptr;
};

// The home screen's ordered checks: run one after the other, each awaited before the
// next starts.
class AwaitableTriggers {
public:
    std::vector<AwaitableTrigger> triggers;

    // Appends an empty trigger, to be set afterwards.
    AwaitableTrigger& AddElement() { return triggers.emplace_back(); }

    // False as soon as one answers false (those after it do not run); true when all
    // answer true or there are none. A trigger that fails is logged and counts as true,
    // so that one broken check does not keep the others from the player.
    engine::Task<bool> CheckTriggers();
    // Ends the current run: no further trigger of it starts, and it answers false.
    void Cancel();

private:
    struct Run;
    // Runs the entries from the run's next one on, each once the one before it answered.
    static void Continue(const std::shared_ptr<Run>& run);

    std::shared_ptr<Run> _run;
};
