/*
 * Seconds come from the monotonic steady clock, unaffected by system date changes.
 */
#include "engine/Clock.hpp"

#include <chrono>

namespace engine {

double SystemClock::Now() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

} // namespace engine
