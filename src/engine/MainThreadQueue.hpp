#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine {

// Work handed to the main loop by any thread; the loop runs it once per frame. An
// action that throws is logged and does not stop the others. Actions posted while the
// queue drains run in the next frame.
class MainThreadQueue {
public:
    void Post(std::function<void()> action);
    void Drain();
    bool Empty() const;

private:
    mutable std::mutex _mutex;
    std::vector<std::function<void()>> _pending;
    std::vector<std::function<void()>> _running;
};

} // namespace engine
