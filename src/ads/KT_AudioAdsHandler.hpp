#pragma once

#include "ads/KT_Timer.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Trackable.hpp"

#include <cstdint>
#include <functional>
#include <string>

class AdsSystem;

enum class AudioAdLocation {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    CenterLeft = 3,
    Centered = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomCenter = 7,
    BottomRight = 8,
};

struct AudioAdOffset {
    int x = 0;
    int y = 0;
};

// Audio ads: a badge with a sound ad, played only when the audio rules allow it. A show
// refused for the session delay is tried again, once, when that delay has passed.
class KT_AudioAdsHandler : public engine::Trackable {
public:
    explicit KT_AudioAdsHandler(AdsSystem& system) : _system(system) {}
    KT_AudioAdsHandler(const KT_AudioAdsHandler&) = delete;
    KT_AudioAdsHandler& operator=(const KT_AudioAdsHandler&) = delete;

    // Ready when the remote audio rules switch audio ads on.
    void Initialize();
    void Reset();
    bool initialized() const { return _initialized; }

    void SetAdPositioning(AudioAdLocation location, AudioAdOffset offset) {
        _audioAdLocation = location;
        _audioAdOffset = offset;
    }
    AudioAdLocation audioAdLocation() const { return _audioAdLocation; }
    AudioAdOffset audioAdOffset() const { return _audioAdOffset; }

    // Starts a new limit window.
    void ResetLimit() { _currentLimit = 0; }
    int currentLimit() const { return _currentLimit; }
    bool IsLevelLimitReached() const;

    // The result text: "success", or the refusal (after which onClose has run). On a
    // show, onClose runs when the audio ad ends.
    std::string Show(const std::string& placement, std::function<void()> onClose);
    // Closes the audio ad on screen and drops a pending retry.
    void Close();
    bool IsPlaying() const { return _playing; }

private:
    // The rules of the player and the service; "" when they pass.
    std::string EntryRefusal() const;
    // The rules of pacing between ads; "" when they pass.
    std::string PacingRefusal() const;

    AdsSystem& _system;
    bool _initialized = false;
    AudioAdLocation _audioAdLocation = AudioAdLocation::TopLeft;
    AudioAdOffset _audioAdOffset;
    int _currentLimit = 0;
    bool _playing = false;
    bool _hasPlayed = false;
    KT_Timer _lastShowTimer;
    engine::DelayedCall _retry;
    // Raised by each reset, so the end of an earlier audio ad is not taken for a later one.
    std::uint64_t _generation = 0;
};
