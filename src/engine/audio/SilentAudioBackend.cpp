/*
 * Records each played voice in a growing list instead of making sound. A voice's id is its
 * position in that list plus one, and entries are not removed, so an id stays valid for the
 * backend's life and lookup is a plain index. Stopping sets a flag; whether a voice plays is
 * worked out from the clock when asked.
 */
#include "engine/audio/SilentAudioBackend.hpp"

#include <algorithm>

namespace engine::audio {

VoiceId SilentAudioBackend::Play(const AudioClip& clip, float gain, float pitch, bool loop) {
    const VoiceId id = _voices.size() + 1;
    _voices.push_back({id, clip.Name(), gain, pitch, loop, _now(), clip.Length(), false});
    return id;
}

void SilentAudioBackend::SetGain(VoiceId voice, float gain) {
    if (Voice* found = FindMutable(voice)) {
        found->gain = gain;
    }
}

void SilentAudioBackend::Stop(VoiceId voice) {
    if (Voice* found = FindMutable(voice)) {
        found->stopped = true;
    }
}

bool SilentAudioBackend::IsPlaying(VoiceId voice) const {
    const Voice* found = Find(voice);
    // A clip of 2 seconds started at 10 plays until just before 12. A zero-length one that does
    // not loop is over at once.
    return found != nullptr && !found->stopped && (found->loop || _now() < found->startTime + found->length);
}

std::vector<SilentAudioBackend::Voice> SilentAudioBackend::Audible() const {
    std::vector<Voice> audible;
    std::ranges::copy_if(_voices, std::back_inserter(audible),
                         [this](const Voice& voice) { return voice.gain > 0.0f && IsPlaying(voice.id); });
    return audible;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
    return voice >= 1 && voice <= _voices.size() ? &_voices[voice - 1] : nullptr;
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
    return voice >= 1 && voice <= _voices.size() ? &_voices[voice - 1] : nullptr;
}

} // namespace engine::audio
