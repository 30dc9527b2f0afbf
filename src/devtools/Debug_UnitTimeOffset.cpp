/*
 * Edits and displays one field of a shared time offset. An addition copies the whole offset out of
 * the variable, changes the chosen field, lets the subclass adjust the copy and stores it back.
 * The label is written only by UpdateText, which runs on enabling and is subscribed to the
 * variable until disabling.
 */
#include "devtools/Debug_UnitTimeOffset.hpp"

#include "engine/ui/Label.hpp"
#include "framework/time/TimeOffsetVariable.hpp"

#include <algorithm>
#include <limits>
#include <string>

int& Debug_UnitTimeOffset::UnitOf(TimerOffset& offset, TimeUnit unit) {
    switch (unit) {
    case TimeUnit::Days:
        return offset.d;
    case TimeUnit::Hours:
        return offset.h;
    case TimeUnit::Minutes:
        return offset.m;
    case TimeUnit::Seconds:
        return offset.s;
    }
    return offset.s; // a unit number outside the enumeration
}

int Debug_UnitTimeOffset::AddSaturated(int value, std::int64_t amount) {
    // The sum is formed in 64 bits, so 2147483647 + 1 is computed exactly and then clamped back to
    // 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(
        std::int64_t{value} + amount, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

Debug_UnitTimeOffset::Debug_UnitTimeOffset(TimeOffsetVariable* timeOffsetVariable,
                                           engine::ui::Label* amountText, TimeUnit time)
    : _timeOffsetVariable(timeOffsetVariable), _amountText(amountText), _time(time) {}

void Debug_UnitTimeOffset::Add(int amount) {
    if (_timeOffsetVariable == nullptr) {
        return;
    }
    TimerOffset offset = _timeOffsetVariable->Value();
    // A reference into the local copy: Normalize must see the new sum, and it may change the other
    // fields too.
    int& unit = UnitOf(offset, _time);
    unit = AddSaturated(unit, amount);
    Normalize(offset);
    _timeOffsetVariable->SetValue(offset);
}

void Debug_UnitTimeOffset::OnEnable() {
    if (_timeOffsetVariable != nullptr) {
        _timeOffsetVariable->Subscribe(engine::Bind<&Debug_UnitTimeOffset::UpdateText>(this));
    }
    // Changes made while disabled did not reach this widget, so the label is refreshed here.
    UpdateText();
}

void Debug_UnitTimeOffset::OnDisable() {
    if (_timeOffsetVariable != nullptr) {
        _timeOffsetVariable->Unsubscribe(engine::Bind<&Debug_UnitTimeOffset::UpdateText>(this));
    }
}

void Debug_UnitTimeOffset::UpdateText() {
    if (_timeOffsetVariable == nullptr || _amountText == nullptr) {
        return;
    }
    TimerOffset offset = _timeOffsetVariable->Value();
    _amountText->SetText(std::to_string(UnitOf(offset, _time)));
}
