#pragma once

#include "engine/Trackable.hpp"
#include "framework/audio/ClipData.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AudioSystem;

namespace engine::audio {
class AudioSource;
}

// What to play: entries of clips (one per language or variant), the mixer group, and how
// sources are used. Game code holds these and calls Play; the audio system does the rest
// and honours the player's sound and music switches.
class AudioData : public engine::Trackable {
public:
    using SourceCallback = std::function<void(engine::audio::AudioSource&)>;

    struct Settings {
        std::vector<Sounds> sounds;
        // A mixer group: "Sound" or "Music".
        std::string mixerChannel;
        // One persistent source per clip (music, loops that fade) instead of a pooled one per play.
        bool useDifferentAudioSource = false;
        bool isLoop = false;
        // Pooled sounds only: a play within `delayBetweenSounds` seconds of the last one is dropped.
        bool useDelayBetweenSounds = false;
        float delayBetweenSounds = 0.0f;
    };

    AudioData(AudioSystem* audioSystem, Settings settings)
        : _audioSystem(audioSystem), _settings(std::move(settings)) {}

    // Entry 0.
    void Play();
    void Play(SourceCallback callback);
    // The entry whose langKey matches, else entry 0.
    void Play(std::string_view langKey);
    // The same after `delay` real seconds; dropped if this asset goes first.
    void PlayDelayed(float delay);
    void PlayDelayed(float delay, std::string langKey);
    // Every entry, entry 0, or the entry of the key (else entry 0).
    void Stop();
    void StopFirst();
    void Stop(std::string_view langKey);
    // Fades the persistent sources of every entry to silence, then lets them go.
    void FadeOut(float fadeDuration);

    const std::vector<Sounds>& sounds() const { return _settings.sounds; }
    const std::string& mixerChannel() const { return _settings.mixerChannel; }
    bool useDifferentAudioSource() const { return _settings.useDifferentAudioSource; }
    bool isLoop() const { return _settings.isLoop; }
    bool useDelayBetweenSounds() const { return _settings.useDelayBetweenSounds; }
    float delayBetweenSounds() const { return _settings.delayBetweenSounds; }
    // Real time since start-up of the last play that was let through; none before the first.
    std::optional<double> LastPlayed() const { return _lastPlayed; }

    int ElementOf(std::string_view langKey) const;

private:
    void PlayElement(int element, SourceCallback callback);

    AudioSystem* _audioSystem;
    Settings _settings;
    std::optional<double> _lastPlayed;
};
