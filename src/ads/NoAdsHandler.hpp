#pragma once

#include "ads/SimpleTimerWithOffset.hpp"
#include "engine/Trackable.hpp"
#include "engine/WeakRef.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <memory>

class AdsSystem;

// Owns the two ways ads are silenced: for good (a no-ads purchase) and for a number of
// days (a pack's ad-free days, on a persisted timer). It also keeps the two flags that
// let the ads-are-back popup show once after a timed period ends. It starts with the ads
// service: until then the timed state reads as running.
class NoAdsHandler : public engine::Trackable {
public:
    // Grants of this many days or more remove ads for good.
    static constexpr int kPermanentDays = 9999;

    struct Wiring {
        SimpleTimerWithOffset& noAdsTimer;
        BoolVariable& boughtNoAds;
        // A timed period has been granted, so its end must be announced.
        BoolVariable& hadNoAdsActive;
        // The ads-are-back popup of the last period has been shown.
        BoolVariable& adsAreBackPopupShown;
        // Raised whenever days or the permanent state are granted.
        SimpleEvent& adsTemporarilyDisabled;
    };

    explicit NoAdsHandler(Wiring wiring) : _wiring(wiring) {}
    NoAdsHandler(const NoAdsHandler&) = delete;
    NoAdsHandler& operator=(const NoAdsHandler&) = delete;
    ~NoAdsHandler() override { OnDisable(); }

    // The ads service whose readiness starts the handler; it is made after the handler,
    // when the start-up sequence is read.
    void SetAdsSystem(AdsSystem* adsSystem);
    // The asset's enable and disable hooks: listening to the ads service's readiness.
    void OnEnable();
    void OnDisable();

    // Starts the timer; a period found running marks that its end is to be announced.
    void Initialize();
    // Negative days are refused (logged): a grant never takes days away.
    void AddDaysWithNoAds(int days);
    void DebugAdd1Day() { AddDaysWithNoAds(1); }
    void DebugRemove1Day() { _wiring.noAdsTimer.AddDays(-1); }

    bool HasTemporarilyNoAdsActive() const { return !_wiring.noAdsTimer.IsExpired(); }
    SimpleTimerWithOffset& NoAdsTimer() const { return _wiring.noAdsTimer; }

private:
    void Listen(bool listen);

    Wiring _wiring;
    engine::WeakRef<AdsSystem> _adsSystem;
    // The start-up sequence may be read again, replacing the system it made before.
    bool _enabled = false;
};
