/*
 * Decides whether an audio ad may start, hands it to the ads service and tracks it until it ends.
 * Show asks EntryRefusal, then the session delay, then PacingRefusal, and returns the first
 * refusal found. A show that passes updates the count, the timer and the playing flag, which
 * PacingRefusal reads on the next request. Until Initialize has found audio ads enabled, and again
 * after Reset, requests are refused.
 */
#include "ads/KT_AudioAdsHandler.hpp"

#include "ads/AdsRuntime.hpp"
#include "ads/AdsSystem.hpp"
#include "framework/utils/ActionExtensions.hpp"

#include <utility>

void KT_AudioAdsHandler::Initialize() {
    _initialized = _system.AudioConfig().enabled;
}

void KT_AudioAdsHandler::Reset() {
    // The end callback compares the generation it captured with this one, so an ad started before
    // the reset neither clears _playing nor runs its onClose.
    ++_generation;
    _initialized = false;
    _playing = false;
    _retry.Cancel();
}

bool KT_AudioAdsHandler::IsLevelLimitReached() const {
    return _currentLimit >= _system.AudioConfig().limit;
}

std::string KT_AudioAdsHandler::Show(const std::string& placement, std::function<void()> onClose) {
    std::string refusal = EntryRefusal();
    if (refusal.empty()) {
        // With a session_delay of 60 and 45 seconds since the start, wait is 15: this show is
        // refused and retried 15 seconds later.
        const double wait = _system.AudioConfig().session_delay - AdsRuntime::SecondsSinceStart();
        if (wait > 0.0) {
            refusal = "conditions_violated_AUDIO_SESSION_DELAY";
            _retry.Cancel();
            // The retry passes an empty onClose because the caller's own runs below, with this
            // refusal.
            _retry = AdsRuntime::CallLater(
                wait, [this, placement] { Show(placement, {}); }, LifeToken());
        } else {
            refusal = PacingRefusal();
        }
    }
    if (!refusal.empty()) {
        ActionExtensions::Fire(onClose);
        return refusal;
    }
    ++_currentLimit;
    _lastShowTimer.Restart();
    _playing = true;
    _hasPlayed = true;
    const AudioAdsData& data = _system.AudioConfig();
    _system.Service().ShowAudioAd(
        data.provider, placement, {static_cast<int>(_audioAdLocation), _audioAdOffset.x, _audioAdOffset.y},
        [this, life = LifeToken(), generation = _generation, onClose = std::move(onClose)](bool /*played*/) {
            // life is tested first because _generation is read through this, which may be gone by
            // then.
            if (life.expired() || generation != _generation) {
                return;
            }
            _playing = false;
            ActionExtensions::Fire(onClose);
        });
    return "success";
}

void KT_AudioAdsHandler::Close() {
    _retry.Cancel();
    if (_playing) {
        _system.Service().CloseAudioAd();
    }
}

std::string KT_AudioAdsHandler::EntryRefusal() const {
    if (!_initialized) {
        return "conditions_violated_NOT_INITIALIZED";
    }
    if (_system.NoAdsConditionHolds()) {
        return "conditions_violated_NO_ADS_PURCHASED";
    }
    if (_system.CurrentLevel() < _system.AudioConfig().start) {
        return "conditions_violated_AUDIO_START";
    }
    return {};
}

std::string KT_AudioAdsHandler::PacingRefusal() const {
    const AudioAdsData& data = _system.AudioConfig();
    if (IsLevelLimitReached()) {
        return "conditions_violated_AUDIO_LEVEL_LIMIT_REACHED";
    }
    // Without _hasPlayed the cooldown would hold back the first audio ad, since an unstarted timer
    // counts from start-up.
    if (_playing || (_hasPlayed && _lastShowTimer.TimePassed() < static_cast<float>(data.cooldown))) {
        return "conditions_violated_AUDIO_RECENTLY_WATCHED";
    }
    const KT_Timer& sinceInterstitial = _system.interstitialAds().lastShowTimer();
    if (sinceInterstitial.Started() &&
        sinceInterstitial.TimePassed() < static_cast<float>(data.interstitial_delay)) {
        return "conditions_violated_INTERSTITIAL_RECENTLY_WATCHED";
    }
    return {};
}
