/*
 * Turns calls on a sound asset into requests to the audio system, passing the asset itself so that
 * the system can read its settings. Plays, delayed ones included, meet in PlayElement, which alone
 * records the time of the last play. Stops and fades go straight to the system and do nothing
 * without one. Language keys become entry indexes through ElementOf.
 */
#include "framework/audio/AudioData.hpp"

#include "engine/Engine.hpp"
#include "engine/Time.hpp"
#include "framework/audio/AudioSystem.hpp"
#include "framework/logging/LogChannel.hpp"

void AudioData::Play() {
    PlayElement(0, {});
}

void AudioData::Play(SourceCallback callback) {
    PlayElement(0, std::move(callback));
}

void AudioData::Play(std::string_view langKey) {
    PlayElement(ElementOf(langKey), {});
}

void AudioData::PlayDelayed(float delay) {
    PlayDelayed(delay, {});
}

void AudioData::PlayDelayed(float delay, std::string langKey) {
    engine::Engine* running = engine::Engine::Current();
    if (running == nullptr) {
        AudioLogger::Error("no running engine to delay a sound on", {"AudioData"});
        return;
    }
    // The closure owns the key, since the parameter is gone when it runs. The entry is looked up
    // only then.
    running->GetScheduler().CallLater(
        delay, [this, langKey = std::move(langKey)] { Play(langKey); }, engine::TimeMode::Unscaled,
        LifeToken());
}

void AudioData::Stop() {
    if (_audioSystem != nullptr) {
        _audioSystem->StopAudioData(*this, AudioSystem::kAllElements);
    }
}

void AudioData::StopFirst() {
    if (_audioSystem != nullptr) {
        _audioSystem->StopAudioData(*this, 0);
    }
}

void AudioData::Stop(std::string_view langKey) {
    if (_audioSystem != nullptr) {
        _audioSystem->StopAudioData(*this, ElementOf(langKey));
    }
}

void AudioData::FadeOut(float fadeDuration) {
    if (_audioSystem != nullptr) {
        _audioSystem->FadeOutAudioData(*this, fadeDuration, AudioSystem::kAllElements);
    }
}

// The first of duplicate keys wins. The fallback is 0 even when there are no entries:
// PlayAudioData then refuses the index and ClipsOf returns no clips for it.
int AudioData::ElementOf(std::string_view langKey) const {
    for (std::size_t i = 0; i < _settings.sounds.size(); ++i) {
        if (_settings.sounds[i].langKey == langKey) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void AudioData::PlayElement(int element, SourceCallback callback) {
    if (_audioSystem == nullptr) {
        AudioLogger::Error("no audio system to play on", {"AudioData"});
        return;
    }
    // A dropped play does not count: otherwise a sound asked for faster than its delay
    // would be dropped for good after the first one.
    if (_audioSystem->PlayAudioData(*this, element, std::move(callback))) {
        _lastPlayed = engine::Time::RealtimeSinceStartup();
    }
}
