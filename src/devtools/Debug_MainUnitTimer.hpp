#pragma once

#include "devtools/Debug_UnitTimeOffset.hpp"

// The offset widget of the game clock's main offset: after each addition seconds,
// minutes and hours are brought back into their ranges, carrying into the next unit up
// (59 minutes + 1 is 1 hour; 0 hours − 1 is 23 hours and a day less). Days have no limit.
class Debug_MainUnitTimer : public Debug_UnitTimeOffset {
public:
    using Debug_UnitTimeOffset::Debug_UnitTimeOffset;

    static void NormalizeOffset(TimerOffset& offset);

protected:
    void Normalize(TimerOffset& offset) const override { NormalizeOffset(offset); }
};
