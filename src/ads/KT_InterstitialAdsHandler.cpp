/*
 * Takes an interstitial request through its checks and, if it passes, starts the show after an
 * optional wait. AttemptShow asks for access first, then picks a loaded unit, then applies the
 * level, extra-condition and gap rules unless the request or the unit is forced. Refusals go
 * through one local helper that sets the result and runs onClose. A request that passes moves
 * onClose into Show, which holds it until the ad ends.
 */
#include "ads/KT_InterstitialAdsHandler.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSystem.hpp"
#include "framework/utils/ActionExtensions.hpp"

#include <algorithm>
#include <cctype>

namespace {

std::string UpperCase(std::string text) {
    // The characters are taken as unsigned char because std::toupper is undefined for negative
    // values other than EOF.
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

void KT_InterstitialAdsHandler::AttemptShow(const std::string& placement, std::function<void()> onClose,
                                            std::string& result, bool sendCanvasEvents, float waitDuration,
                                            std::function<void()> onAdWillBeShown, bool forceAd) {
    result = "default";
    const auto refuse = [&](std::string status) {
        result = std::move(status);
        ActionExtensions::Fire(onClose);
    };
    if (std::optional<std::string> refusal =
            AccessRefusal(ActionsForDeviceGroup::disable_interstitial, true)) {
        // The report comes before the refusal text is moved into the result.
        ReportRefusal(placement, *refusal);
        refuse(std::move(*refusal));
        return;
    }
    // While an ad is under way there is nothing else to show.
    AdUnit* unit = ShowInProgress() ? nullptr : HighestPriorityLoadedUnit();
    // A forced high-priority unit skips the level and rule checks and uses up one forced
    // impression. ForcesHighPriority has already found the counter non-null. A request with
    // forceAd skips the same checks without counting.
    if (unit != nullptr && ForcesHighPriority(*unit)) {
        IntVariable& shown = *_system.adHighCpmImpressionsShown();
        shown.SetValue(shown.Value() + 1);
    } else if (!forceAd) {
        if (_system.ActiveConfig().interstitial_start > _system.CurrentLevel()) {
            refuse("conditions_violated_INTERSTITIAL_START");
            return;
        }
        if (std::optional<std::string> refusal = RuleRefusal()) {
            ReportAttempt(FirstStandardUnit(), placement, *refusal);
            refuse(std::move(*refusal));
            return;
        }
    }
    if (unit == nullptr) {
        // The status is built before LoadOnDemand, so it describes what this request found.
        std::string status =
            "AttemptShow: " + placement + " " + (ShowInProgress() ? "showing" : NotLoadedReason());
        LoadOnDemand();
        ReportAttempt(FirstStandardUnit(), placement, status);
        refuse(std::move(status));
        return;
    }
    result = "AttemptShow: " + placement;
    ReportAttempt(unit, placement, "success");
    Show(*unit, placement, std::move(onClose), sendCanvasEvents, waitDuration, onAdWillBeShown);
}

std::optional<std::string> KT_InterstitialAdsHandler::RuleRefusal() const {
    for (const AdCondition& entry : _system.config().interstitialConditions) {
        // A null condition counts as unmet. The first unmet entry in list order gives the reason:
        // the name "tutorial" yields a text ending in "_TUTORIAL".
        if (entry.condition == nullptr || !entry.condition->IsValid()) {
            return entry.name.empty()
                       ? "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION"
                       : "conditions_violated_ADDITIONAL_INTERSTITIAL_CONDITION_" + UpperCase(entry.name);
        }
    }
    // The gap runs from the last interstitial shown: the session's first is not held back.
    if (lastShowTimer().Started() &&
        lastShowTimer().TimePassed() < _system.ActiveConfig().min_time_between_ads) {
        return "conditions_violated_RECENTLY_WATCHED";
    }
    return std::nullopt;
}

bool KT_InterstitialAdsHandler::ForcesHighPriority(const AdUnit& unit) const {
    const AdSystemConfig& config = _system.ActiveConfig();
    const IntVariable* shown = _system.adHighCpmImpressionsShown();
    const IntVariable* progress = _system.lastProgressLevel();
    // With ad_high_cpm_force_impressions at 3, counts 0, 1 and 2 still force; at 3 the unit falls
    // back to the normal rules. If either variable is missing, nothing is forced.
    return unit.adUnit.is_high_cpm && shown != nullptr && progress != nullptr &&
           progress->Value() >= config.ad_high_cpm_start &&
           shown->Value() < config.ad_high_cpm_force_impressions;
}

void KT_InterstitialAdsHandler::Show(AdUnit& unit, const std::string& placement,
                                     std::function<void()> onClose, bool sendCanvasEvents, float waitDuration,
                                     const std::function<void()>& onAdWillBeShown) {
    // The show begins before the wait, not after it, and onAdWillBeShown runs before the delayed
    // call is made.
    BeginShow(unit);
    if (sendCanvasEvents) {
        ActionExtensions::Fire(onAdWillBeShown);
    }
    const std::size_t index = IndexOf(unit);
    // The delayed call carries the unit's index rather than a reference, as HandOver takes an
    // index. An interstitial has no reward, so onClose runs whatever the earned flag says.
    _pendingShow = AdsRuntime::CallLater(
        waitDuration,
        WhileCurrent(std::function<void()>([this, index, placement, onClose = std::move(onClose)] {
            HandOver(index, placement, [onClose](bool /*earned*/) { ActionExtensions::Fire(onClose); });
        })),
        LifeToken());
}
