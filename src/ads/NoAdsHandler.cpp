/*
 * Turns grants of ad-free days into timer and flag changes, and starts the timer when the ads
 * service is ready. OnEnable and SetAdsSystem may come in either order: Listen does nothing
 * without a system, and SetAdsSystem subscribes later if the handler is already enabled.
 */
#include "ads/NoAdsHandler.hpp"

#include "ads/AdsSystem.hpp"
#include "framework/logging/LogChannel.hpp"

#include <string>

void NoAdsHandler::SetAdsSystem(AdsSystem* adsSystem) {
    // The callback must leave the old system before the reference to it is replaced.
    Listen(false);
    _adsSystem = engine::WeakRef<AdsSystem>(adsSystem);
    Listen(_enabled);
}

void NoAdsHandler::OnEnable() {
    if (!_enabled) {
        _enabled = true;
        Listen(true);
    }
}

void NoAdsHandler::OnDisable() {
    if (_enabled) {
        Listen(false);
        _enabled = false;
    }
}

void NoAdsHandler::Listen(bool listen) {
    AdsSystem* adsSystem = _adsSystem.Get();
    if (adsSystem == nullptr) {
        return;
    }
    const auto callback = engine::Bind<&NoAdsHandler::Initialize>(this);
    if (listen) {
        adsSystem->onSystemInitialized().Add(callback);
    } else {
        adsSystem->onSystemInitialized().Remove(callback);
    }
}

void NoAdsHandler::Initialize() {
    // Start works out the expired state afresh, so it must run before IsExpired is read below.
    _wiring.noAdsTimer.Start();
    if (!_wiring.hadNoAdsActive.Value() && !_wiring.noAdsTimer.IsExpired()) {
        _wiring.hadNoAdsActive.SetValue(true);
        _wiring.adsAreBackPopupShown.SetValue(false);
    }
}

void NoAdsHandler::AddDaysWithNoAds(int days) {
    if (days < 0) {
        AdsLogger::Error("refusing a grant of " + std::to_string(days) + " days", {"NoAdsHandler"});
        return;
    }
    SimpleTimerWithOffset& timer = _wiring.noAdsTimer;
    // A grant of 9999 days sets the purchase flag and leaves the timer alone. Below that, 3 days
    // added to a period with 2 left make 5, while after an ended period they run from now.
    if (days >= kPermanentDays) {
        _wiring.boughtNoAds.SetValue(true);
    } else if (timer.IsExpired() || timer.SecondsLeft() <= 0) {
        // An end already passed counts as expired even before the first check ran:
        // extending it would lose the grant.
        timer.StartTimer(days);
        _wiring.hadNoAdsActive.SetValue(true);
        _wiring.adsAreBackPopupShown.SetValue(false);
    } else {
        timer.AddDays(days);
    }
    _wiring.adsTemporarilyDisabled.Invoke();
}
