/*
 * Holds one thread id atomically, at first that of the thread initialising it, and compares
 * callers against it.
 */
#include "engine/MainThread.hpp"

#include <atomic>
#include <thread>

namespace engine {
namespace {
std::atomic<std::thread::id> mainThreadId{std::this_thread::get_id()};
}

bool IsMainThread() {
    return std::this_thread::get_id() == mainThreadId.load();
}
void MarkMainThread() {
    mainThreadId.store(std::this_thread::get_id());
}

} // namespace engine
