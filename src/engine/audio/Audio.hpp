#pragma once

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/IAudioBackend.hpp"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::audio {

class AudioSource;

// The engine-wide sound system (engine.System<Audio>()): the backend, the mixer and the
// clips loaded by resource name. It starts with the silent backend; the app picks the
// device with OpenOutput.
class Audio {
public:
    explicit Audio(Engine& engine);
    Audio(const Audio&) = delete;
    Audio& operator=(const Audio&) = delete;
    ~Audio();

    // Headless runs stay silent; otherwise the sound device, or silence with a log line
    // when it cannot be opened.
    void OpenOutput(bool headless);
    // Voices of the previous backend are dropped.
    void SetBackend(std::unique_ptr<IAudioBackend> backend);
    IAudioBackend& Backend() { return *_backend; }
    AudioMixer& Mixer() { return _mixer; }

    // A clip by resource name with its extension ("audio/click.wav"), read once and kept;
    // null, with a warning, when there is no such sound.
    std::shared_ptr<const AudioClip> LoadClip(std::string_view name);

private:
    friend class AudioSource;
    void Register(AudioSource& source) { _sources.push_back(&source); }
    void Unregister(AudioSource& source);
    std::unique_ptr<IAudioBackend> MakeSilent() const;

    Engine& _engine;
    std::unique_ptr<IAudioBackend> _backend;
    AudioMixer _mixer;
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> _clips;
    std::vector<AudioSource*> _sources; // every source that ever played, until it goes
};

} // namespace engine::audio
