#pragma once

#include "engine/audio/AudioClip.hpp"

#include <cstdint>
#include <string_view>

namespace engine::audio {

// One playing instance of a clip; 0 stands for none.
using VoiceId = std::uint64_t;

// Where sound goes: a device or nowhere. Gains are linear (0 silent, 1 as recorded) and
// already include the mixer; the backend only plays. Main thread.
class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;

    virtual std::string_view Name() const = 0;
    // Starts the clip from its beginning; 0 when it cannot be played.
    virtual VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) = 0;
    virtual void SetGain(VoiceId voice, float gain) = 0;
    virtual void Stop(VoiceId voice) = 0;
    // False once a voice ended, was stopped or never started.
    virtual bool IsPlaying(VoiceId voice) const = 0;
};

} // namespace engine::audio
