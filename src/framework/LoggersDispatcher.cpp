#include "framework/LoggersDispatcher.hpp"

#include "engine/Log.hpp"

#include <exception>
#include <string>
#include <utility>

namespace {

DispatchQueue& Queue() {
    static DispatchQueue queue;
    return queue;
}

} // namespace

LoggersDispatcher* LoggersDispatcher::CreateInstance() {
    if (LoggersDispatcher* existing = Instance()) {
        return existing;
    }
    try {
        return &Singleton::CreateInstance();
    } catch (const std::exception& error) {
        engine::LogMessage(engine::LogSeverity::Error,
                           std::string("[LoggersDispatcher] - could not be created: ") + error.what());
        return nullptr;
    }
}

void LoggersDispatcher::RunOnMain(std::function<void()> action) {
    Queue().Push(std::move(action));
}

void LoggersDispatcher::Update() {
    // A copy that is about to remove itself still updates in its last frame.
    if (Instance() == this) {
        Queue().RunAll("LoggersDispatcher");
    }
}
