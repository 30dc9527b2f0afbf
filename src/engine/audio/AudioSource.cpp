/*
 * Turns a source's settings into one backend voice and keeps that voice's gain current. Play
 * connects to the Audio system on first use, so a nonzero _voice implies that _audio is set, and
 * the other methods rely on this.
 */
#include "engine/audio/AudioSource.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/SceneObject.hpp"
#include "engine/audio/Audio.hpp"

#include <algorithm>

namespace engine::audio {

// Audio holds a raw pointer to this source, which would dangle if it were not unregistered here.
AudioSource::~AudioSource() {
    if (_audio != nullptr) {
        Stop();
        _audio->Unregister(*this);
    }
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
    RefreshGain();
}

void AudioSource::SetOutputAudioMixerGroup(std::string group) {
    _group = std::move(group);
    RefreshGain();
}

void AudioSource::Play() {
    if (!IsActiveAndEnabled() || _clip == nullptr) {
        LogMessage(LogSeverity::Warning, "audio: '" + Owner().Name() + "' cannot play: " +
                                             (_clip == nullptr ? "no clip" : "not active and enabled"));
        return;
    }
    if (_audio == nullptr) {
        _audio = &GetEngine().System<Audio>();
        _audio->Register(*this);
    }
    // The old voice must stop before its id is overwritten, or nothing could reach it afterwards.
    Stop();
    _voice = _audio->Backend().Play(*_clip, _volume * _audio->Mixer().Gain(_group), _pitch, _loop);
}

void AudioSource::Stop() {
    if (_voice != 0) {
        _audio->Backend().Stop(_voice);
        _voice = 0;
    }
}

bool AudioSource::IsPlaying() const {
    return _voice != 0 && _audio->Backend().IsPlaying(_voice);
}

void AudioSource::RefreshGain() {
    if (_voice != 0) {
        _audio->Backend().SetGain(_voice, _volume * _audio->Mixer().Gain(_group));
    }
}

} // namespace engine::audio
