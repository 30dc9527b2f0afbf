/*
 * Owns the current sound backend and keeps the sources, the mixer and the clip cache in step with
 * it. A source registers itself on its first Play and holds a voice id that only the backend that
 * issued it understands. A mixer change makes the registered sources push new gains to their
 * voices, while a backend change stops them first.
 */
#include "engine/audio/Audio.hpp"

#include "engine/Engine.hpp"
#include "engine/Log.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/SdlAudioBackend.hpp"
#include "engine/audio/SilentAudioBackend.hpp"

#include <algorithm>

namespace engine::audio {

// MakeSilent reads _engine, so that member must stay declared before _backend.
Audio::Audio(Engine& engine) : _engine(engine), _backend(MakeSilent()) {
    _mixer.Changed().Add([this] {
        for (AudioSource* source : _sources) {
            source->RefreshGain();
        }
    });
}

Audio::~Audio() = default;

std::unique_ptr<IAudioBackend> Audio::MakeSilent() const {
    return std::make_unique<SilentAudioBackend>(
        [&engine = _engine] { return engine.RealtimeSinceStartup(); });
}

void Audio::OpenOutput(bool headless) {
    if (headless) {
        SetBackend(MakeSilent());
        return;
    }
    std::string error;
    std::unique_ptr<SdlAudioBackend> device = SdlAudioBackend::Open(error);
    if (device == nullptr) {
        LogMessage(LogSeverity::Warning, "audio: no sound device (" + error + "): playing silently");
        SetBackend(MakeSilent());
        return;
    }
    SetBackend(std::move(device));
}

void Audio::SetBackend(std::unique_ptr<IAudioBackend> backend) {
    // Voices are stopped while the old backend still exists, since their ids mean nothing to the
    // next one.
    for (AudioSource* source : _sources) {
        source->Stop();
        source->ForgetVoice();
    }
    _backend = backend != nullptr ? std::move(backend) : MakeSilent();
}

std::shared_ptr<const AudioClip> Audio::LoadClip(std::string_view name) {
    if (const auto found = _clips.find(name); found != _clips.end()) {
        return found->second;
    }
    const std::optional<std::filesystem::path> path = _engine.GetResources().Find(name);
    if (!path) {
        LogMessage(LogSeverity::Warning, "audio: no sound '" + std::string(name) + "'");
        return nullptr;
    }
    std::shared_ptr<const AudioClip> clip = AudioClip::FromFile(std::string(name), *path);
    // A failed load is not cached, so the next call reads the file and warns again.
    if (clip != nullptr) {
        _clips.emplace(std::string(name), clip);
    }
    return clip;
}

void Audio::Unregister(AudioSource& source) {
    std::erase(_sources, &source);
}

} // namespace engine::audio
