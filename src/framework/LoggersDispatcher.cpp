#include "framework/LoggersDispatcher.hpp"

#include "framework/logging/LogChannel.hpp"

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
        CoreLogger::Error(std::string("could not be created: ") + error.what(), {"LoggersDispatcher"});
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
