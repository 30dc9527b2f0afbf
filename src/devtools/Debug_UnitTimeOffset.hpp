#pragma once

#include "engine/Component.hpp"

#include <cstdint>

class TimeOffsetVariable;
struct TimerOffset;

namespace engine::ui {
class Label;
}

enum class TimeUnit { Days = 0, Hours = 1, Minutes = 2, Seconds = 3 };

// Shifts one unit of the game clock's debug offset with plus and minus buttons, and shows
// that unit while enabled. The offset is stored as it is: 30 hours stay 30 hours.
class Debug_UnitTimeOffset : public engine::Component {
public:
    Debug_UnitTimeOffset(TimeOffsetVariable* timeOffsetVariable, engine::ui::Label* amountText,
                         TimeUnit time);

    void Add(int amount);

    // The unit's field of an offset.
    static int& UnitOf(TimerOffset& offset, TimeUnit unit);
    // value + amount, held at the ends of int instead of wrapping, so a stored offset
    // never jumps to the far side.
    static int AddSaturated(int value, std::int64_t amount);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    // What is stored after an addition; this widget stores it unchanged.
    virtual void Normalize(TimerOffset& /*offset*/) const {}

private:
    void UpdateText();

    TimeOffsetVariable* _timeOffsetVariable;
    engine::ui::Label* _amountText;
    TimeUnit _time;
};
