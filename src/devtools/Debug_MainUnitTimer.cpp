#include "devtools/Debug_MainUnitTimer.hpp"

#include "framework/time/TimerOffset.hpp"

#include <cstdint>

namespace {

// Brings `unit` into 0..limit-1 and moves whole limits into `next`. A unit more than one
// limit below zero borrows as often as it takes, so no negative remainder is left.
void Carry(int& unit, int& next, int limit) {
    std::int64_t carried = unit / limit;
    std::int64_t rest = unit % limit;
    if (rest < 0) {
        rest += limit;
        --carried;
    }
    unit = static_cast<int>(rest);
    next = Debug_UnitTimeOffset::AddSaturated(next, carried);
}

} // namespace

void Debug_MainUnitTimer::NormalizeOffset(TimerOffset& offset) {
    Carry(offset.s, offset.m, 60);
    Carry(offset.m, offset.h, 60);
    Carry(offset.h, offset.d, 24);
}
