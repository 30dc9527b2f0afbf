/*
 * Runs the load and show cycle for the units of one ad format. A load result either stores the ad
 * on its unit or schedules another load after a growing delay. A full-screen show claims the
 * stored ad in BeginShow, passes it to the service in HandOver, and its end starts the next load
 * when precaching is on. Load answers, retries and the end of a show go through WhileCurrent, so
 * Reset cuts off whatever is still under way.
 */
#include "ads/KT_AdsHandler.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSystem.hpp"
#include "analytics/AnalyticsSubsystem.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "platform/Guid.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace {

using Kestrion::Packages::Subsystem::Ads::AdsEvents;
using Kestrion::Packages::Subsystem::Analytics::AdAttemptEventParameters;
using Kestrion::Packages::Subsystem::Analytics::AnalyticsCommands;
using Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts;
using Kestrion::Tallyworks::Analytics::Parameter;

const Kestrion::Packages::Subsystem::Event& LoadEvent(platform::AdFormat format, bool filled) {
    switch (format) {
    case platform::AdFormat::Interstitial:
        return filled ? AdsEvents::InterstitialLoad : AdsEvents::InterstitialLoadFailed;
    case platform::AdFormat::Rewarded:
        return filled ? AdsEvents::RewardedLoad : AdsEvents::RewardedLoadFailed;
    case platform::AdFormat::Banner:
        break;
    }
    return filled ? AdsEvents::BannerLoad : AdsEvents::BannerLoadFailed;
}

} // namespace

KT_AdsHandler::KT_AdsHandler(AdsSystem& system, platform::AdFormat format, std::vector<AdUnitSettings> units)
    : _system(system), _format(format) {
    _ads.reserve(units.size());
    for (AdUnitSettings& settings : units) {
        _ads.push_back(AdUnit{.adUnit = std::move(settings)});
    }
}

void KT_AdsHandler::Initialize(bool precache) {
    _initialized = true;
    // Kept beyond this call: HandOver reads it to decide on reloading after a show, and
    // LoadOnDemand does nothing while it is set.
    _precache = precache;
    if (precache) {
        for (std::size_t index = 0; index < _ads.size(); ++index) {
            Load(index);
        }
    }
}

void KT_AdsHandler::Reset() {
    // Raising the generation disarms the load answers and show endings still outstanding, which
    // cannot be cancelled the way the retries below are.
    ++_generation;
    _initialized = false;
    _showInProgress = false;
    for (const engine::DelayedCall& retry : _retries) {
        retry.Cancel();
    }
    _retries.clear();
    for (AdUnit& unit : _ads) {
        // Keeps the settings alone; the loaded ad, the failure count and the request data return
        // to their defaults.
        unit = AdUnit{.adUnit = std::move(unit.adUnit)};
    }
}

bool KT_AdsHandler::HasAdLoaded() const {
    return std::ranges::any_of(_ads, &AdUnit::IsLoaded);
}

double KT_AdsHandler::RetryDelay(int loadAttempts) {
    // Doubles with each failure: 2 seconds after the first, 8 after the third, 64 after the sixth,
    // and the cap holds it there from the seventh on. A negative count is treated as 0, which
    // gives 1 second.
    return std::min(std::pow(2.0, std::max(loadAttempts, 0)), kMaxRetryDelay);
}

bool KT_AdsHandler::IsReady() const {
    return _initialized && HasAdLoaded() && !_system.PartnerRefusal();
}

// The order decides which reason is reported: a banned partner user who also meets a no-ads
// condition gets the partner refusal.
std::optional<std::string> KT_AdsHandler::AccessRefusal(ActionsForDeviceGroup disabledBy,
                                                        bool checkNoAds) const {
    if (!_initialized) {
        return _system.NotInitializedRefusal(disabledBy);
    }
    if (std::optional<std::string> partner = _system.PartnerRefusal()) {
        return partner;
    }
    if (checkNoAds && _system.NoAdsConditionHolds()) {
        return "conditions_violated_NO_ADS_PURCHASED";
    }
    return std::nullopt;
}

AdUnit* KT_AdsHandler::HighestPriorityLoadedUnit() {
    AdUnit* best = nullptr;
    for (AdUnit& unit : _ads) {
        // The strict comparison keeps the earlier unit on a tie: revenues of 0.02, 0.05 and 0.05
        // select the second unit.
        if (unit.IsLoaded() && (best == nullptr || unit.loadedAd->revenue > best->loadedAd->revenue)) {
            best = &unit;
        }
    }
    return best;
}

AdUnit* KT_AdsHandler::FirstLoadedUnit() {
    const auto found = std::ranges::find_if(_ads, &AdUnit::IsLoaded);
    return found == _ads.end() ? nullptr : &*found;
}

const AdUnit* KT_AdsHandler::FirstStandardUnit() const {
    const auto found =
        std::ranges::find_if(_ads, [](const AdUnit& unit) { return !unit.adUnit.is_high_cpm; });
    return found == _ads.end() ? nullptr : &*found;
}

std::string KT_AdsHandler::NotLoadedReason() const {
    const AdUnit* unit = FirstStandardUnit();
    if (unit == nullptr) {
        return {};
    }
    // Tested before the loading flag, so a unit that failed and is now loading again still reports
    // "no_fill" until a load succeeds.
    if (unit->loadAttempts > 0) {
        return "no_fill";
    }
    return unit->loading ? "loading" : "";
}

void KT_AdsHandler::BeginShow(AdUnit& unit) {
    _showInProgress = true;
    // A ReportAttempt made after this finds no ad on the unit and leaves out the waterfall,
    // creative and network.
    unit.loadedAd.reset();
}

void KT_AdsHandler::HandOver(std::size_t index, const std::string& placement,
                             std::function<void(bool earned)> closed) {
    _lastShowTimer.Restart();
    const bool rewarded = _format == platform::AdFormat::Rewarded;
    const Kestrion::Packages::Subsystem::Event& opened =
        rewarded ? AdsEvents::RewardedOpened : AdsEvents::InterstitialOpened;
    // On the heap because the callbacks run after this method has returned, and copies of them
    // must see the same two flags.
    auto earned = std::make_shared<bool>(false);
    auto over = std::make_shared<bool>(false);
    const auto finish =
        WhileCurrent(std::function<void()>([this, index, earned, over, closed = std::move(closed)] {
            // A failed display and a close both lead here; the first one sets the flag and any
            // later one returns.
            if (std::exchange(*over, true)) {
                return;
            }
            // Cleared before closed runs, so that closed may itself begin another show.
            _showInProgress = false;
            // The unit may already be loading, and a second request would replace the guid and
            // call time of the first.
            if (_precache && !_ads[index].loading) {
                Load(index);
            }
            closed(*earned);
        }));
    platform::AdShowCallbacks callbacks;
    callbacks.displayed = [&opened] { AdsRuntime::Publish(opened, true); };
    callbacks.displayFailed = finish;
    if (rewarded) {
        // The reward is only noted here; finish passes it on when the show is over.
        callbacks.rewardEarned = [earned] { *earned = true; };
    }
    callbacks.hidden = [&opened, finish] {
        // Published outside WhileCurrent, so listeners still hear that the ad closed when a reset
        // has dropped the rest of the ending.
        AdsRuntime::Publish(opened, false);
        finish();
    };
    _system.Service().Show(_format, _ads[index].adUnit.id, placement, std::move(callbacks));
}

void KT_AdsHandler::LoadOnDemand() {
    if (_precache) {
        return;
    }
    for (std::size_t index = 0; index < _ads.size(); ++index) {
        if (!_ads[index].IsLoaded() && !_ads[index].loading) {
            Load(index);
        }
    }
}

void KT_AdsHandler::Load(std::size_t index) {
    AdUnit& unit = _ads[index];
    // Set before the request goes out, so that an answer given during the call is not overwritten
    // by it.
    unit.loading = true;
    // A new guid for each request lets an attempt record name the load its ad came from.
    unit.requestGuid = platform::NewGuid();
    unit.lastLoadCallTime = AdsRuntime::SecondsSinceStart();
    _system.Service().Load(
        _format, unit.adUnit.id,
        WhileCurrent(std::function<void(const platform::AdLoadResult&)>(
            [this, index](const platform::AdLoadResult& result) { OnLoadResult(index, result); })));
}

void KT_AdsHandler::OnLoadResult(std::size_t index, const platform::AdLoadResult& result) {
    AdUnit& unit = _ads[index];
    unit.loading = false;
    _system.TrackWaterfall(result);
    if (!result.filled) {
        // Counted before the delay is computed, so the first failure waits 2 seconds rather than
        // 1.
        ++unit.loadAttempts;
        // Drops the retries that have already run, which would otherwise pile up with each
        // failure.
        std::erase_if(_retries, [](const engine::DelayedCall& retry) { return !retry.IsPending(); });
        _retries.push_back(AdsRuntime::CallLater(
            RetryDelay(unit.loadAttempts),
            WhileCurrent(std::function<void()>([this, index] { Load(index); })), LifeToken()));
        AdsRuntime::Publish(LoadEvent(_format, false));
        return;
    }
    // The next failure starts again from the shortest delay.
    unit.loadAttempts = 0;
    // Stored before the event goes out, so a listener asking HasAdLoaded gets true.
    unit.loadedAd = result;
    AdsRuntime::Publish(LoadEvent(_format, true));
    OnUnitLoaded(unit);
}

void KT_AdsHandler::ReportRefusal(const std::string& placement, const std::string& status) const {
    CustomAnalyticsShortcuts::LogEvent("ad_show_attempt",
                                       {Parameter("format", std::string(platform::ToString(_format))),
                                        Parameter("placement", placement), Parameter("status", status)});
}

void KT_AdsHandler::ReportAttempt(const AdUnit* unit, const std::string& placement,
                                  const std::string& status) const {
    if (unit == nullptr) {
        return;
    }
    const double now = AdsRuntime::SecondsSinceStart();
    AdAttemptEventParameters record;
    record.guid = unit->requestGuid;
    record.id = unit->adUnit.id;
    record.format = platform::ToString(_format);
    record.placement = placement;
    record.level = _system.CurrentLevel();
    record.status = status;
    // The casts cut off fractions: 12.9 seconds is reported as 12.
    record.secondsSinceStart = static_cast<int>(now);
    record.secondsSinceLastLoadCall = static_cast<int>(now - unit->lastLoadCallTime);
    if (unit->loadedAd) {
        record.waterfallName = unit->loadedAd->waterfallName;
        record.creativeId = unit->loadedAd->creativeId;
        record.network = unit->loadedAd->network;
    }
    // Counts the failures since the last filled load, so it is 0 for a unit that holds an ad.
    record.loadAttempt = unit->loadAttempts;
    record.asReward = _format == platform::AdFormat::Rewarded;
    AdsRuntime::Send(AnalyticsCommands::AdAttemptEvent, record);
}
