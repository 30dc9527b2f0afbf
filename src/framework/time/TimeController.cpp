#include "framework/time/TimeController.hpp"

#include "engine/Context.hpp"

#include <functional>

namespace {
// The clock of the enabled controller of a context.
struct ServedNow {
    const TimeController* owner = nullptr;
    std::function<platform::DateTime()> now;
};
} // namespace

TimeController::~TimeController() {
    OnDisable();
}

void TimeController::OnEnable() {
    if (_enabled) {
        return;
    }
    _enabled = true;
    _mainTimeOffset.Subscribe(engine::Bind<&TimeController::OnOffsetChanged>(this));
    // An offset loaded before the controller came up applies at once, not a frame later.
    OnOffsetChanged();
    engine::ContextSlot<ServedNow>() = {
        this, [this] { return platform::DateTime::UtcNow() + _timeOffsetTimeSpan; }};
}

void TimeController::OnDisable() {
    if (!_enabled) {
        return;
    }
    _enabled = false;
    _mainTimeOffset.Unsubscribe(engine::Bind<&TimeController::OnOffsetChanged>(this));
    if (ServedNow* served = engine::FindContextSlot<ServedNow>();
        served != nullptr && served->owner == this) {
        *served = {};
    }
}

platform::DateTime TimeController::Now() {
    const ServedNow* served = engine::FindContextSlot<ServedNow>();
    return served != nullptr && served->now ? served->now() : platform::DateTime::UtcNow();
}
