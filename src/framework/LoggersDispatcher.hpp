#pragma once

#include "framework/Dispatcher.hpp"
#include "framework/Singleton.hpp"

#include <functional>

// The main-thread queue of the logging channels, apart from the game's dispatcher so that
// log lines never wait behind game work. Lines are posted from any thread, also before
// the component exists or while scenes change, so the queue belongs to the current
// context and the component (one, surviving scene changes) empties it at each update.
class LoggersDispatcher : public Singleton<LoggersDispatcher> {
public:
    LoggersDispatcher() : Singleton(/*dontDestroyOnLoad=*/true) {}

    // The instance, made on a new scene object "LoggersDispatcher" when there is none;
    // null, after logging, when it cannot be made (no engine). Main thread.
    static LoggersDispatcher* CreateInstance();
    static void EnsureInstanceExists() { CreateInstance(); }

    // Any thread.
    static void RunOnMain(std::function<void()> action);

protected:
    void Update() override;
    unsigned Updates() const override { return kUpdate; }
};
