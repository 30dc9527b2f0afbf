#pragma once

#include "platform/HttpClient.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform::test {

// Plays the engine's main-loop queue: work posted from any thread waits here until the
// test drains it on its own thread, which thereby is the "main thread".
class TestMainQueue {
public:
    PostToMain Poster() {
        return [this](std::function<void()> work) {
            {
                std::lock_guard lock(_mutex);
                _work.push_back(std::move(work));
            }
            _changed.notify_all();
        };
    }

    // Runs posted work until `done` holds or the bound passes; returns `done()`.
    bool DrainUntil(const std::function<bool()>& done,
                    std::chrono::milliseconds bound = std::chrono::milliseconds(5000)) {
        const auto deadline = std::chrono::steady_clock::now() + bound;
        while (!done()) {
            if (!RunPending(deadline)) {
                return done();
            }
        }
        return true;
    }

    // Runs whatever was posted for a while, for tests that check nothing arrives.
    void DrainFor(std::chrono::milliseconds duration) {
        const auto deadline = std::chrono::steady_clock::now() + duration;
        while (RunPending(deadline)) {
        }
    }

    // Runs only what is queued now, without waiting.
    void RunQueued() { RunPending(std::chrono::steady_clock::now()); }

private:
    // Waits a short slice for work (so that callers re-check conditions set by other
    // threads), then runs what is queued. Returns false once the deadline has passed.
    bool RunPending(std::chrono::steady_clock::time_point deadline) {
        std::deque<std::function<void()>> batch;
        {
            std::unique_lock lock(_mutex);
            const auto slice =
                std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(5));
            _changed.wait_until(lock, slice, [this] { return !_work.empty(); });
            if (_work.empty()) {
                return std::chrono::steady_clock::now() < deadline;
            }
            batch.swap(_work);
        }
        for (auto& work : batch) {
            work();
        }
        return true;
    }

    std::mutex _mutex;
    std::condition_variable _changed;
    std::deque<std::function<void()>> _work;
};

} // namespace platform::test
