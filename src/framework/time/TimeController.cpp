#include "framework/time/TimeController.hpp"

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
    _nowFunc = [this] { return platform::DateTime::UtcNow() + _timeOffsetTimeSpan; };
    _nowOwner = this;
}

void TimeController::OnDisable() {
    if (!_enabled) {
        return;
    }
    _enabled = false;
    _mainTimeOffset.Unsubscribe(engine::Bind<&TimeController::OnOffsetChanged>(this));
    if (_nowOwner == this) {
        _nowFunc = nullptr;
        _nowOwner = nullptr;
    }
}

platform::DateTime TimeController::Now() {
    return _nowFunc ? _nowFunc() : platform::DateTime::UtcNow();
}
