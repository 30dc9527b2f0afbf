/*
 * Starts the mediation service unless a device or remote rule switches ads off, then brings up the
 * format handlers. Initialize collects the device-group actions first, because the decision to
 * stay off and the later per-format start both read them; the service's answer comes back through
 * a callback that completes the start. The handlers refer back to this object for the rules in
 * force, the partner status and the text of refusals. Reset undoes a start, so that Initialize can
 * run again.
 */
#include "ads/AdsSystem.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSubsystem.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>
#include <utility>

namespace {

using Kestrion::Packages::Subsystem::ANRMonitor::ANRMonitorCommands;
using Kestrion::Packages::Subsystem::Zentrix::ZentrixCommands;

} // namespace

// The handlers and the tracker are built from _wiring, not from the moved-from parameter, so
// _wiring has to stay declared ahead of them in the class.
AdsSystem::AdsSystem(Wiring wiring, std::string name)
    : KestrionSystem_ConfigurableGeneric(std::move(name)), _wiring(std::move(wiring)),
      _waterfall(_wiring.waterfall), _bannerAds(*this, _wiring.config.units.banner),
      _interstitialAds(*this, _wiring.config.units.interstitial),
      _rewardedAds(*this, _wiring.config.units.rewarded), _audioAds(*this) {}

AdsSystem::~AdsSystem() {
    // The subscription is bound to this object, so it has to end before the object does.
    ListenToPause(false);
}

void AdsSystem::Initialize() {
    KestrionSystem::Initialize();
    ListenToPause(true);
    // Has to come before DisabledReasonAtStart, which searches this list; with no answer on the
    // bus the list stays empty and switches nothing off.
    _deviceGroupActions = AdsRuntime::Ask<DeviceGroupActions>(
        ANRMonitorCommands::GetInitialDeviceGroupActions, DeviceGroupActions{});
    _disabledReason = DisabledReasonAtStart();
    if (!_disabledReason.empty()) {
        AdsLogger::Info("ads are off on this device: " + _disabledReason, {"AdsSystem"});
        MarkInitialized();
        return;
    }
    // The answer may arrive after this object is gone or was reset. The life token covers the
    // first case, the captured generation the second: a start made under generation 0 and answered
    // after one Reset finds 1 and is ignored.
    _wiring.service.Initialize([this, life = LifeToken(), generation = _generation](bool succeeded) {
        if (!life.expired() && generation == _generation) {
            OnServiceInitialized(succeeded);
        }
    });
}

void AdsSystem::Reset() {
    KestrionSystem::Reset();
    ++_generation;
    ListenToPause(false);
    _bannerAds.Reset();
    _interstitialAds.Reset();
    _rewardedAds.Reset();
    _audioAds.Reset();
    _deviceGroupActions.clear();
    _disabledReason.clear();
    _pausedAt = -1.0f;
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> AdsSystem::CreateSubsystem() {
    // The subsystem keeps a reference to this system and must not outlive it.
    return std::make_unique<AdsSubsystem>(*this);
}

// The first rule that matches gives the reason, so a device that is both below the quality bar and
// switched off remotely reports the quality rule.
std::string AdsSystem::DisabledReasonAtStart() const {
    const AdSystemConfig& config = ActiveConfig();
    if (_wiring.qualityLevel) {
        if (const std::optional<int> level = _wiring.qualityLevel();
            level && *level <= config.ads_disabled_quality) {
            return "ADS_DISABLED_QUALITY_CONFIG";
        }
    }
    if (HasDeviceGroupAction(ActionsForDeviceGroup::disable_ads)) {
        return "ADS_DISABLED_ANR_HANDLER";
    }
    if (config.ads_disabled) {
        return "ADS_DISABLED_CONFIG";
    }
    return {};
}

void AdsSystem::OnServiceInitialized(bool succeeded) {
    if (!succeeded) {
        // Ready anyway: start-up must not wait on ads, and every request is refused.
        _disabledReason = "ADS_SDK_INIT_FAILED";
        AdsLogger::Warn("the mediation did not start; no ads", {"AdsSystem"});
        MarkInitialized();
        return;
    }
    // Decided once per start; a remote change afterwards does not reach handlers already
    // initialised. Either general switch stops precaching for the three formats below, while a
    // format's own action stops it for that format alone.
    const bool precache = !ActiveConfig().disable_ad_precaching &&
                          !HasDeviceGroupAction(ActionsForDeviceGroup::disable_caching);
    const auto start = [this, precache](KT_AdsHandler& handler, ActionsForDeviceGroup off,
                                        ActionsForDeviceGroup noCaching) {
        if (!HasDeviceGroupAction(off)) {
            handler.Initialize(precache && !HasDeviceGroupAction(noCaching));
        }
    };
    start(_interstitialAds, ActionsForDeviceGroup::disable_interstitial,
          ActionsForDeviceGroup::disable_interstitial_caching);
    start(_rewardedAds, ActionsForDeviceGroup::disable_rewarded,
          ActionsForDeviceGroup::disable_rewarded_caching);
    start(_bannerAds, ActionsForDeviceGroup::disable_banner, ActionsForDeviceGroup::disable_banner_caching);
    _audioAds.Initialize();
    MarkInitialized();
}

// Chosen anew on each call, because the partner status can change while the game runs. Any status
// other than Zentrix, Unknown included, gets the general rules.
const AdSystemConfig& AdsSystem::ActiveConfig() const {
    static const AdSystemConfig kBuiltIn{};
    const KestrionGameConfig_Ads& config = _wiring.config;
    if (config.adSystemConfigZentrix != nullptr && PartnerStatus() == UserStatus_Zentrix::Zentrix) {
        return config.adSystemConfigZentrix->UsableValue();
    }
    return config.adSystemConfig != nullptr ? config.adSystemConfig->UsableValue() : kBuiltIn;
}

const AudioAdsData& AdsSystem::AudioConfig() const {
    static const AudioAdsData kBuiltIn{};
    return _wiring.config.audioAdsData != nullptr ? _wiring.config.audioAdsData->UsableValue() : kBuiltIn;
}

bool AdsSystem::HasDeviceGroupAction(ActionsForDeviceGroup action) const {
    return std::ranges::find(_deviceGroupActions, action) != _deviceGroupActions.end();
}

int AdsSystem::CurrentLevel() const {
    return _wiring.config.currentLevel != nullptr ? _wiring.config.currentLevel->Value() : 0;
}

bool AdsSystem::NoAdsConditionHolds() const {
    return _wiring.config.noAdsConditions.AnyConditionMet();
}

UserStatus_Zentrix AdsSystem::PartnerStatus() const {
    return AdsRuntime::Ask<UserStatus_Zentrix>(ZentrixCommands::GetStatus, UserStatus_Zentrix::Unknown);
}

std::optional<std::string> AdsSystem::PartnerRefusal() const {
    switch (PartnerStatus()) {
    case UserStatus_Zentrix::Restricted:
        return "conditions_violated_ZENTRIX_RESTRICTED";
    case UserStatus_Zentrix::Banned:
        return "conditions_violated_ZENTRIX_BANNED";
    case UserStatus_Zentrix::Unknown:
    case UserStatus_Zentrix::Zentrix:
        break;
    }
    return std::nullopt;
}

// A format switched off by its own action and a device under disable_ads end up with the same
// text. Otherwise the start reason is appended, as in
// "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_CONFIG".
std::string AdsSystem::NotInitializedRefusal(ActionsForDeviceGroup disabledBy) const {
    return HasDeviceGroupAction(disabledBy) ? "conditions_violated_NOT_INITIALIZED_ADS_DISABLED_ANR_HANDLER"
                                            : "conditions_violated_NOT_INITIALIZED_" + _disabledReason;
}

void AdsSystem::TrackWaterfall(const platform::AdLoadResult& result) {
    if (ActiveConfig().waterfall_tracking) {
        _waterfall.Track(result);
    }
}

void AdsSystem::OnPause(bool paused) {
    const auto now = static_cast<float>(AdsRuntime::SecondsSinceStart());
    if (paused) {
        // A full-screen ad pauses the app on a device; coming back from it is no return
        // to the game that earns an app-resume interstitial.
        const bool adOnScreen = _interstitialAds.ShowInProgress() || _rewardedAds.ShowInProgress();
        _pausedAt = adOnScreen ? -1.0f : now;
        return;
    }
    // Negative means that no pause was recorded or that an ad was on screen when it began.
    if (_pausedAt < 0.0f) {
        return;
    }
    const AdSystemConfig& config = ActiveConfig();
    // The pause must be strictly longer than the minimum: with a minimum of 30, a pause from
    // second 100 to 130 asks for nothing, one to 131 does.
    if (config.appopen_enabled && now - _pausedAt > static_cast<float>(config.appopen_min_pause)) {
        std::string result;
        _interstitialAds.AttemptShow(std::string(kAppResumePlacement), {}, result, false);
    }
}

// The flag makes repeated calls harmless, so Reset followed by the destructor unsubscribes once.
// The callback is bound afresh on each call, so unsubscribing relies on two bindings of the same
// method and object matching.
void AdsSystem::ListenToPause(bool listen) {
    if (_wiring.pauseEvent == nullptr || _listeningToPause == listen) {
        return;
    }
    _listeningToPause = listen;
    const auto callback = engine::Bind<&AdsSystem::OnPause>(this);
    if (listen) {
        _wiring.pauseEvent->Subscribe(callback);
    } else {
        _wiring.pauseEvent->Unsubscribe(callback);
    }
}
