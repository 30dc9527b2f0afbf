/*
 * Implements two ad services that contact no network: one for local play, one driven by tests. The
 * local one records each request first, then hands the answer to the delayed runner, so callbacks
 * arrive after the request rather than inside it. Full-screen ads go through a presenter if one is
 * set when the delayed work runs. The test one queues requests, and its answer methods take an
 * entry out of the queue before calling back. A shared liveness flag keeps the local service's
 * delayed work from touching it after destruction.
 */
#include "platform/AdsService.hpp"

#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <utility>

namespace platform {

std::string_view ToString(AdFormat format) {
    switch (format) {
    case AdFormat::Interstitial:
        return "interstitial";
    case AdFormat::Rewarded:
        return "rewarded";
    case AdFormat::Banner:
        return "banner";
    }
    // Reached only by a value outside the enumeration. The switch has no default, so compilers can
    // warn when a new format is not handled.
    return "unknown";
}

// The file is built from the `_settings` member, not the parameter, which has been moved from by
// then. This needs `_settings` to stay declared before `_file`.
LocalAdsService::LocalAdsService(LocalAdsSettings settings, RunLater runLater)
    : _settings(std::move(settings)), _runLater(std::move(runLater)), _file(_settings.file) {}

void LocalAdsService::Initialize(InitCallback done) {
    // Whether a key is there is worth knowing; what it is is not for a log.
    Log(LogLevel::Info, _settings.sdkKey.empty() ? "ads: no SDK key set, serving local stand-in ads"
                                                 : "ads: SDK key set, serving local stand-in ads");
    Record({.kind = "initialize"});
    Later(std::chrono::milliseconds::zero(), [done = std::move(done)] { done(true); });
}

void LocalAdsService::Load(AdFormat format, const std::string& unitId, LoadCallback done) {
    Record({.kind = "load", .format = std::string(ToString(format)), .unit = unitId});
    AdLoadResult result;
    result.filled = true;
    result.network = kNetwork;
    result.creativeId = "local-" + unitId;
    result.waterfallName = kNetwork;
    // The waterfall has a single filled entry whose latency is the configured delay, so a 1000 ms
    // delay reports 1000. Revenue keeps its default of 0.
    result.waterfall.push_back({std::string(kNetwork), unitId, _settings.loadDelay.count(), true});
    Later(_settings.loadDelay, [done = std::move(done), result = std::move(result)] { done(result); });
}

void LocalAdsService::Show(AdFormat format, const std::string& unitId, const std::string& placement,
                           AdShowCallbacks callbacks) {
    Record({.kind = "show", .format = std::string(ToString(format)), .unit = unitId, .placement = placement});
    // The placement is captured by copy because the caller's string may be gone when this runs.
    // Capturing `this` relies on the liveness check in Later.
    Later(std::chrono::milliseconds::zero(), [this, format, placement, callbacks = std::move(callbacks)] {
        if (callbacks.displayed) {
            callbacks.displayed();
        }
        if (_presenter == nullptr) {
            Finish(format, callbacks, true);
            return;
        }
        // The presenter may hold this callback long after the delayed work has ended, beyond the
        // reach of the check in Later, so it carries its own liveness check.
        _presenter->ShowFullScreen(
            format, placement, [alive = std::weak_ptr<bool>(_alive), this, format, callbacks](bool ranToEnd) {
                if (!alive.expired()) {
                    Finish(format, callbacks, ranToEnd);
                }
            });
    });
}

// The reward comes before hidden. A rewarded ad closed early reports only hidden, and so does an
// interstitial that ran to its end.
void LocalAdsService::Finish(AdFormat format, const AdShowCallbacks& callbacks, bool ranToEnd) const {
    if (format == AdFormat::Rewarded && ranToEnd && callbacks.rewardEarned) {
        callbacks.rewardEarned();
    }
    if (callbacks.hidden) {
        callbacks.hidden();
    }
}

void LocalAdsService::SetPresenter(IAdPlaceholderPresenter* presenter) {
    _presenter = presenter;
    // Banners may have been shown before a presenter was attached; a new one is brought up to date
    // here.
    if (_presenter != nullptr && BannerShown()) {
        _presenter->SetBannerShown(true);
    }
}

void LocalAdsService::ShowBanner(const std::string& unitId) {
    Record({.kind = "banner_show", .unit = unitId});
    // Taken before the list changes, so the presenter hears only about the first banner. Showing A
    // then B turns the strip on once; hiding A leaves it, and hiding B turns it off.
    const bool wasShown = BannerShown();
    // A unit is listed once however often it is shown, so a single hide removes it.
    if (std::ranges::find(_bannersShown, unitId) == _bannersShown.end()) {
        _bannersShown.push_back(unitId);
    }
    if (!wasShown && _presenter != nullptr) {
        _presenter->SetBannerShown(true);
    }
}

void LocalAdsService::HideBanner(const std::string& unitId) {
    Record({.kind = "banner_hide", .unit = unitId});
    const bool wasShown = BannerShown();
    std::erase(_bannersShown, unitId);
    if (wasShown && !BannerShown() && _presenter != nullptr) {
        _presenter->SetBannerShown(false);
    }
}

double LocalAdsService::AdaptiveBannerHeightDp(double screenWidthDp) const {
    constexpr double kLeaderboardWidth = 728.0;
    return screenWidthDp >= kLeaderboardWidth ? 90.0 : 50.0;
}

void LocalAdsService::ShowMediationDebugger() {
    Record({.kind = "mediation_debugger"});
}

void LocalAdsService::ShowAudioAd(const std::string& provider, const std::string& placement,
                                  AudioAdPosition /*position*/, AudioAdCallback finished) {
    Record({.kind = "audio_show", .placement = placement, .provider = provider});
    Later(std::chrono::milliseconds::zero(), [finished = std::move(finished)] { finished(true); });
}

void LocalAdsService::CloseAudioAd() {
    Record({.kind = "audio_close"});
}

void LocalAdsService::Record(Call call) {
    auto record = AnalyticsRecordFile::NewRecord(call.kind);
    // This order decides the order in which members are added to the line. The pairs hold
    // references into `call`, so it may be moved away only after the loop.
    for (const auto& [name, value] : {std::pair<const char*, const std::string&>{"format", call.format},
                                      {"unit", call.unit},
                                      {"provider", call.provider},
                                      {"placement", call.placement}}) {
        if (!value.empty()) {
            record[name] = value;
        }
    }
    _file.Append(record);
    _calls.push_back(std::move(call));
}

void LocalAdsService::Later(std::chrono::milliseconds delay, std::function<void()> work) {
    // The service holds the owning pointer, so the weak one expires when the service is destroyed,
    // and work still waiting is then dropped.
    _runLater(delay, [alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (!alive.expired()) {
            work();
        }
    });
}

void FakeAdsService::AnswerInitialize(bool succeeded) {
    // The list is emptied before any callback runs. A callback that initialises again therefore
    // joins a fresh list and waits for the next answer, instead of changing the one being walked.
    for (InitCallback& done : std::exchange(_init, {})) {
        done(succeeded);
    }
}

bool FakeAdsService::AnswerLoad(std::string_view unitId, const AdLoadResult& result) {
    const auto found =
        std::ranges::find_if(_loads, [unitId](const PendingLoad& load) { return load.unitId == unitId; });
    if (found == _loads.end()) {
        return false;
    }
    // The callback is moved out and its entry erased before the call, because the callback may
    // load again, and growing the vector would invalidate `found`.
    LoadCallback done = std::move(found->done);
    _loads.erase(found);
    done(result);
    return true;
}

bool FakeAdsService::Fill(std::string_view unitId, double revenue) {
    AdLoadResult result;
    result.filled = true;
    result.revenue = revenue;
    result.network = "fake";
    result.creativeId = "creative-" + std::string(unitId);
    result.waterfallName = "waterfall";
    result.waterfall.push_back({"fake", std::string(unitId), 120, true});
    return AnswerLoad(unitId, result);
}

std::size_t FakeAdsService::PendingLoads(std::string_view unitId) const {
    // An answered load is no longer counted when its callback runs, so a callback that reloads the
    // same unit brings the count back up.
    return static_cast<std::size_t>(
        std::ranges::count_if(_loads, [unitId](const PendingLoad& load) { return load.unitId == unitId; }));
}

} // namespace platform
