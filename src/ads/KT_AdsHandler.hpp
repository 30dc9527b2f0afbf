#pragma once

#include "ads/ActionsForDeviceGroup.hpp"
#include "ads/AdUnit.hpp"
#include "ads/KT_Timer.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Trackable.hpp"
#include "platform/AdsService.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class AdsSystem;

// What the handlers of one ad format share: their units in priority order, loading them
// (a failed load is retried after a growing pause), and the analytics of show attempts.
class KT_AdsHandler : public engine::Trackable {
public:
    // The longest pause before a failed unit loads again, in seconds.
    static constexpr double kMaxRetryDelay = 64.0;

    KT_AdsHandler(AdsSystem& system, platform::AdFormat format, std::vector<AdUnitSettings> units);
    KT_AdsHandler(const KT_AdsHandler&) = delete;
    KT_AdsHandler& operator=(const KT_AdsHandler&) = delete;

    const std::vector<AdUnit>& ads() const { return _ads; }
    bool initialized() const { return _initialized; }
    // Ready for requests. With precaching every unit loads now and again after each
    // show; without it a unit loads only when a request found nothing to show.
    void Initialize(bool precache);
    // Back to not initialised; answers to earlier loads are dropped.
    void Reset();
    bool HasAdLoaded() const;
    // A handler is initialised only once the service is, so this also means the service is
    // up; a partner status that refuses every show is never ready, so that no button offers
    // an ad that would then fail.
    bool IsReady() const;

    // The pause before the next load of a unit that failed this many times in a row.
    static double RetryDelay(int loadAttempts);

    // Full-screen formats: a shown ad waits for its delay or is on screen.
    bool ShowInProgress() const { return _showInProgress; }
    // Full-screen formats: restarted whenever an ad is handed to the mediation.
    const KT_Timer& lastShowTimer() const { return _lastShowTimer; }

protected:
    // Why the service turns the request away before any rule of the format runs: not
    // initialised (`disabledBy` names the device-group action that switches this format
    // off), the partner status, and with `checkNoAds` a no-ads condition. None: go on.
    std::optional<std::string> AccessRefusal(ActionsForDeviceGroup disabledBy, bool checkNoAds) const;

    // Among the loaded units in list order, the one whose ad reported the highest
    // revenue; the earlier one on a tie. Null when none is loaded.
    AdUnit* HighestPriorityLoadedUnit();
    AdUnit* FirstLoadedUnit();
    // The first unit not marked high-priority, which stands for the format in reports.
    const AdUnit* FirstStandardUnit() const;
    // "no_fill" when the first standard unit failed its last load, "loading" while it
    // loads, else "".
    std::string NotLoadedReason() const;
    // A full-screen show begins: the unit's ad is taken at once, so that no other request
    // claims it while this one waits for its delay.
    void BeginShow(AdUnit& unit);
    // Hands the unit's ad to the mediation. `closed` runs once when the show is over (the
    // mediation may report both a failure and a close), telling whether the reward was
    // earned during it; the unit then loads again when precaching.
    void HandOver(std::size_t index, const std::string& placement, std::function<void(bool earned)> closed);
    // Without precaching: starts every unit that is neither loaded nor loading.
    void LoadOnDemand();
    std::size_t IndexOf(const AdUnit& unit) const { return static_cast<std::size_t>(&unit - _ads.data()); }
    std::vector<AdUnit>& MutableAds() { return _ads; }

    // Refusals before any rule of the format ran: the plain "ad_show_attempt" event.
    void ReportRefusal(const std::string& placement, const std::string& status) const;
    // The full attempt record for the unit; nothing without a unit.
    void ReportAttempt(const AdUnit* unit, const std::string& placement, const std::string& status) const;

    // Skipped once the handler is gone, or when a reset came in between.
    template <class... Args>
    std::function<void(Args...)> WhileCurrent(std::function<void(Args...)> action) {
        return
            [this, life = LifeToken(), generation = _generation, action = std::move(action)](Args... args) {
                if (!life.expired() && generation == _generation) {
                    action(args...);
                }
            };
    }

    virtual void OnUnitLoaded(AdUnit& /*unit*/) {}

    AdsSystem& _system;
    const platform::AdFormat _format;

private:
    void Load(std::size_t index);
    void OnLoadResult(std::size_t index, const platform::AdLoadResult& result);

    std::vector<AdUnit> _ads;
    KT_Timer _lastShowTimer;
    bool _showInProgress = false;
    bool _initialized = false;
    bool _precache = true;
    // Raised by each reset, so a load or show answered afterwards is dropped.
    std::uint64_t _generation = 0;
    std::vector<engine::DelayedCall> _retries;
};
