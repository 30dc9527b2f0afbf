/*
 * Decides whether a timed offer is open, from saved counters and a start timestamp. Asking is not
 * passive: IsActive runs Evaluate, which may write a new window start, and then announces the
 * result to listeners.
 */
#include "progression/StarterPackHandler.hpp"

#include "analytics/LongVariable.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/TimeSpan.hpp"

StarterPackHandler::StarterPackHandler(Wiring wiring)
    : StarterPackHandlerBase(wiring.popupRule), _wiring(wiring) {}

bool StarterPackHandler::IsActive() {
    const bool active = Evaluate();
    _onStatusUpdated.Invoke(active);
    return active;
}

void StarterPackHandler::CheckStatus() {
    CoreLogger::Debug("Checking", {"StarterPackHandler"});
    IsActive();
}

bool StarterPackHandler::HasTimeLimit() const {
    return _wiring.starterPackDuration.Value() != 0;
}

platform::DateTime StarterPackHandler::WindowEnd() const {
    const std::int64_t hours = _wiring.starterPackDuration.Value();
    return platform::DateTime::FromUnixSeconds(_wiring.starterPackStartTimestamp.Value()) +
           platform::TimeSpan(hours * platform::TimeSpan::TicksPerHour);
}

bool StarterPackHandler::Evaluate() {
    if (!_wiring.starterPackActive.Value() ||
        _wiring.starterPackPurchasesCount.Value() >= _wiring.starterPackMaxPurchase.Value()) {
        return false;
    }
    if (!HasTimeLimit()) {
        return true;
    }
    const platform::DateTime now = TimeController::Now();
    if (_wiring.starterPackStartTimestamp.Value() == 0) {
        // The first window starts at the first open; should that not be recorded yet, this
        // is the first open.
        const std::int64_t firstOpen = _wiring.firstOpenTimestamp.Value();
        // Does not return true by itself, since the first open may lie far back: with a duration
        // of 24 and a first open 30 hours ago, the window ended 6 hours ago and the checks below
        // decide.
        StartWindowAt(firstOpen != 0 ? firstOpen : now.ToUnixSeconds());
    }
    const platform::DateTime end = WindowEnd();
    // The exact end moment still counts as open.
    if (end - now >= platform::TimeSpan::Zero) {
        return true;
    }
    // With a frequency of 3, Days() must reach 3 before a non-payer gets a new window, which
    // starts now rather than at the old end.
    if (_wiring.iapRevenue.Value() == 0.0f && (now - end).Days() >= _wiring.starterPackFrequency.Value()) {
        StartWindowAt(now.ToUnixSeconds());
        return true;
    }
    return false;
}

void StarterPackHandler::StartWindowAt(std::int64_t unixSeconds) {
    _wiring.starterPackStartTimestamp.SetValue(unixSeconds);
}
