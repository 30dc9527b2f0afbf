#pragma once

#include "engine/Callback.hpp"
#include "engine/Routine.hpp"
#include "framework/Singleton.hpp"

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

// Actions handed to the main loop, run in the order they came. Any thread may add; the
// main thread runs them. The lock is taken once per run and never while an action runs,
// so a producer never waits on game code. Actions the main thread adds during a run join
// that same run (a notification that queues another is told in the same frame); actions
// from other threads wait for the next run.
class DispatchQueue {
public:
    void Push(std::function<void()> action);
    // Each action is isolated: one that throws is logged under `owner` and the rest still run.
    void RunAll(const char* owner);

private:
    std::mutex _mutex;
    std::vector<std::function<void()>> _queued;  // guarded by _mutex
    std::vector<std::function<void()>> _running; // main thread only
    bool _runningAll = false;                    // main thread only
};

// The main-thread queue of the scene: any code, on any thread, hands work to the main
// loop through RunOnMain; the queue is emptied at each of the dispatcher's updates, and
// then the back-key signal is raised when the back key went down since the last update.
//
// Instance() is a main-thread look-up: code that posts from another thread keeps the
// dispatcher it was handed on the main thread.
class Dispatcher : public Singleton<Dispatcher> {
public:
    // The dispatcher serves the whole run, so by default it survives scene changes.
    explicit Dispatcher(bool dontDestroyOnLoad = true) : Singleton(dontDestroyOnLoad) {}

    // Any thread.
    void RunOnMain(std::function<void()> action);
    // Queues the start of a routine on this component (it runs at once up to its first wait).
    void Enqueue(engine::Routine routine);

    // Main thread: RunOnMain on the dispatcher when one exists; otherwise the action waits,
    // checking once per frame, until one does. Without a running engine no frame will ever
    // come, and the action is dropped with a warning.
    static void RunOnMainWhenAvailable(std::function<void()> action);

    // The back-key handling of the UI system sets it.
    const engine::Callback<void()>& OnBackPressed() const { return _onBackPressed; }
    void SetOnBackPressed(engine::Callback<void()> callback) { _onBackPressed = std::move(callback); }
    // For the app to forward a back key that its input routing took from the engine first;
    // presses still waiting in the engine's pointer input are taken here directly.
    void RaiseBackKey() { _backKeyRaised = true; }

protected:
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    DispatchQueue _queue;
    engine::Callback<void()> _onBackPressed;
    bool _backKeyRaised = false;
};
