/*
 * Carries work from any thread to the main loop. Push normally adds to a locked list; RunAll swaps
 * that list out and runs it unlocked, catching what each action throws. Dispatcher drives this
 * once per update and signals the back key afterwards. Before a dispatcher exists, a scheduled
 * routine holds the action until one appears.
 */
#include "framework/Dispatcher.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/MainThread.hpp"
#include "framework/logging/LogChannel.hpp"

#include <exception>
#include <memory>
#include <string>
#include <utility>

namespace {

void RunIsolated(const std::function<void()>& action, const char* owner) {
    try {
        action();
    } catch (...) {
        CoreLogger::Error(engine::DescribeCurrentException("queued action failed"), {owner});
    }
}

engine::Routine RunOnceAvailable(std::function<void()> action) {
    co_await engine::WaitUntil{[] { return Dispatcher::Instance() != nullptr; }};
    Dispatcher::Instance()->RunOnMain(std::move(action));
}

} // namespace

void DispatchQueue::Push(std::function<void()> action) {
    if (!action) {
        return;
    }
    // Other threads never read the flag: it belongs to the main thread.
    if (engine::IsMainThread() && _runningAll) {
        _running.push_back(std::move(action));
        return;
    }
    std::lock_guard lock(_mutex);
    _queued.push_back(std::move(action));
}

void DispatchQueue::RunAll(const char* owner) {
    // An action that calls RunAll again returns here; otherwise the nested call would swap and
    // clear the list being walked.
    if (_runningAll) {
        return;
    }
    {
        std::lock_guard lock(_mutex);
        // _running is empty at this point, so the swap also leaves _queued empty for the next
        // producers.
        _running.swap(_queued);
    }
    _runningAll = true;
    // By index: actions may append to the list while it runs.
    for (std::size_t i = 0; i < _running.size(); ++i) {
        // Moved out first: an action that pushes another may make the vector reallocate, which
        // would destroy the function while it runs.
        const std::function<void()> action = std::move(_running[i]);
        RunIsolated(action, owner);
    }
    _running.clear();
    _runningAll = false;
}

void Dispatcher::RunOnMain(std::function<void()> action) {
    _queue.Push(std::move(action));
}

void Dispatcher::Enqueue(engine::Routine routine) {
    // std::function needs a copyable target; the routine is moved out when the action runs.
    auto held = std::make_shared<engine::Routine>(std::move(routine));
    _queue.Push([this, held] { StartRoutine(std::move(*held)); });
}

void Dispatcher::RunOnMainWhenAvailable(std::function<void()> action) {
    if (Dispatcher* dispatcher = Instance()) {
        dispatcher->RunOnMain(std::move(action));
        return;
    }
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        CoreLogger::Warn("no engine is running; a main-thread action was dropped", {"Dispatcher"});
        return;
    }
    running->GetScheduler().Start(RunOnceAvailable(std::move(action)));
}

void Dispatcher::Update() {
    _queue.RunAll("Dispatcher");
    // Reset before the callback, so a back key raised inside it is kept for the next update.
    const bool forwarded = std::exchange(_backKeyRaised, false);
    // Taken even when a key was forwarded, so both sources, and several presses, merge into one
    // signal.
    const bool pressed = GetEngine().Pointer().TakeBackPresses() > 0;
    if ((forwarded || pressed) && _onBackPressed.IsAlive()) {
        RunIsolated([this] { _onBackPressed(); }, "Dispatcher");
    }
}
