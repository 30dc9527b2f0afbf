#include "framework/LoggersDispatcher.hpp"

#include "engine/Context.hpp"
#include "engine/Log.hpp"
#include "framework/logging/LogChannel.hpp"

#include <exception>
#include <string>
#include <utility>

namespace {

// The context's queue of log lines, there before the component and kept across scene changes.
struct LogLines {
    DispatchQueue queue;
};

DispatchQueue& Queue() {
    return engine::ContextSlot<LogLines>().queue;
}

} // namespace

LoggersDispatcher* LoggersDispatcher::CreateInstance() {
    if (LoggersDispatcher* existing = Instance()) {
        return existing;
    }
    try {
        return &Singleton::CreateInstance();
    } catch (const std::exception& error) {
        CoreLogger::Error(std::string("could not be created: ") + error.what(), {"LoggersDispatcher"});
        return nullptr;
    }
}

void LoggersDispatcher::RunOnMain(std::function<void()> action) {
    // Any thread: with no context there is no main loop to take the line, and throwing here
    // would end a worker thread.
    if (engine::Context::Current() == nullptr) {
        engine::LogMessage(engine::LogSeverity::Warning, "no context to log on: a queued line was dropped");
        return;
    }
    Queue().Push(std::move(action));
}

void LoggersDispatcher::Update() {
    // A copy that is about to remove itself still updates in its last frame.
    if (Instance() == this) {
        Queue().RunAll("LoggersDispatcher");
    }
}
