#pragma once

#include "engine/Component.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/audio/IAudioBackend.hpp"

#include <memory>
#include <string>

namespace engine::audio {

class Audio;

// Plays one clip at a time through the engine's Audio system, routed to a mixer group.
// Volume (0..1) and group changes reach a playing voice at once; pitch and looping are
// taken when it starts. Disabling the component or its object stops it, as does Play
// on a source that plays already (it starts over).
class AudioSource : public Component {
public:
    AudioSource() = default;
    ~AudioSource() override;

    const std::shared_ptr<const AudioClip>& Clip() const { return _clip; }
    void SetClip(std::shared_ptr<const AudioClip> clip) { _clip = std::move(clip); }
    float Volume() const { return _volume; }
    void SetVolume(float volume);
    float Pitch() const { return _pitch; }
    void SetPitch(float pitch) { _pitch = pitch; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    // A group name of the mixer ("Music", "Sound"); empty or unknown means Master.
    const std::string& OutputAudioMixerGroup() const { return _group; }
    void SetOutputAudioMixerGroup(std::string group);

    // Refused, with a warning, while the source is not active and enabled or has no clip.
    void Play();
    void Stop();
    bool IsPlaying() const;

protected:
    void OnDisable() override { Stop(); }
    unsigned Updates() const override { return kNoUpdates; }

private:
    friend class Audio;
    void RefreshGain();
    // The backend changed: the voice belongs to the old one.
    void ForgetVoice() { _voice = 0; }

    std::shared_ptr<const AudioClip> _clip;
    float _volume = 1.0f;
    float _pitch = 1.0f;
    bool _loop = false;
    std::string _group;
    Audio* _audio = nullptr;
    VoiceId _voice = 0;
};

} // namespace engine::audio
