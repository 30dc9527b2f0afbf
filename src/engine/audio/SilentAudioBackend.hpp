#pragma once

#include "engine/audio/IAudioBackend.hpp"

#include <functional>
#include <string>
#include <vector>

namespace engine::audio {

// Plays nothing, but keeps what would be heard: headless runs and tests look at it. A
// voice lasts its clip's length on the given clock (pitch does not change it); a looping
// one lasts until stopped.
class SilentAudioBackend final : public IAudioBackend {
public:
    struct Voice {
        VoiceId id = 0;
        std::string clip;
        float gain = 0.0f;
        float pitch = 1.0f;
        bool loop = false;
        double startTime = 0.0;
        double length = 0.0;
        bool stopped = false;
    };

    // `now` gives seconds; the engine passes its real time since start-up.
    explicit SilentAudioBackend(std::function<double()> now) : _now(std::move(now)) {}

    std::string_view Name() const override { return "silent"; }
    VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

    // Every voice ever started, in order, with its current gain.
    const std::vector<Voice>& Voices() const { return _voices; }
    // Voices playing now at a gain above zero: what a listener would hear.
    std::vector<Voice> Audible() const;
    const Voice* Find(VoiceId voice) const;

private:
    Voice* FindMutable(VoiceId voice);

    std::function<double()> _now;
    std::vector<Voice> _voices;
};

} // namespace engine::audio
