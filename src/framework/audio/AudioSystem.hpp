#pragma once

#include "engine/Routine.hpp"
#include "engine/WeakRef.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/audio/AudioSystemConfig.hpp"
#include "framework/pools/ComponentPool.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class BoolVariable;
class KestrionSystemsRegistry;

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace engine::audio {
class AudioMixer;
} // namespace engine::audio

extern template class KestrionSystem_Configurable<AudioSystemConfig>;

// Plays AudioData assets on engine audio sources: pooled sources for one-shot sounds,
// one persistent source per clip for music and loops. The player's sound and music
// switches fade the mixer's "SoundVolume" and "MusicVolume" levels between silence
// (-80 dB) and full (0 dB), and are reported to analytics when they change.
class AudioSystem : public KestrionSystem_Configurable<AudioSystemConfig> {
public:
    static constexpr std::string_view kSystemName = "AudioSystem";
    static constexpr std::string_view kMusicVolume = "MusicVolume";
    static constexpr std::string_view kSoundVolume = "SoundVolume";
    static constexpr float kMinVolume = 0.0f;
    static constexpr float kMaxVolume = 1.0f;
    static constexpr int kAllElements = -1;
    static constexpr std::string_view kSourcesParentName = "AudioSourcesParent";

    struct Wiring {
        // Persisted switches: music on, sound on.
        BoolVariable& musicVariable;
        BoolVariable& soundVariable;
    };

    explicit AudioSystem(Wiring wiring, std::string name = std::string(kSystemName));
    ~AudioSystem() override;

    // Makes the system under its name when the start-up sequence lists it.
    static void Register(KestrionSystemsRegistry& registry, Wiring wiring);

    std::string configName() const override { return "GameConfig_AudioSystem"; }
    void Initialize() override;

    // False when nothing will play: no clip, the asset's delay not over yet, or the system
    // not started.
    bool PlayAudioData(AudioData& audioData, int element, AudioData::SourceCallback callback);
    void StopAudioData(AudioData& audioData, int element);
    void FadeOutAudioData(AudioData& audioData, float fadeDuration, int element);

    float SoundVolume() const;
    float MusicVolume() const;
    bool IsPlaying(const engine::audio::AudioClip& clip) const { return _playingClips.contains(&clip); }
    // Pooled sources waiting to be handed out.
    int IdleSources() const { return _audioSourcePool ? _audioSourcePool->Count() : 0; }

private:
    struct PooledPlay {
        engine::audio::AudioSource* source = nullptr;
        std::shared_ptr<const engine::audio::AudioClip> clip;
        bool started = false;
        bool stopped = false;
    };

    engine::Routine PlayPooled(std::shared_ptr<PooledPlay> play, bool loop,
                               AudioData::SourceCallback callback);
    engine::Routine PlayPersistent(engine::audio::AudioSource& source, float volume,
                                   AudioData::SourceCallback callback);
    engine::audio::AudioSource& PersistentSource(const AudioData& audioData,
                                                 const std::shared_ptr<const engine::audio::AudioClip>& clip);
    void Release(PooledPlay& play);
    bool Ready() const;

    // The clips of one entry, or of all of them.
    static std::vector<const engine::audio::AudioClip*> ClipsOf(const AudioData& audioData, int element);
    float RandomVolume(const ClipData& clipData) const;

    void SetVolumes();
    void SubscribeSwitches();
    void OnMusicChanged();
    void OnSoundChanged();
    void FadeGroup(engine::tween::Tween& fade, std::string_view parameter, bool on);
    float ReadVolume(std::string_view parameter) const;
    void WriteVolume(std::string_view parameter, float volume);

    BoolVariable& _musicVariable;
    BoolVariable& _soundVariable;
    engine::Engine* _engine = nullptr;
    engine::audio::AudioMixer* _mixer = nullptr;
    engine::WeakRef<engine::SceneObject> _audioSourcesParent;
    std::unique_ptr<ComponentPool<engine::audio::AudioSource>> _audioSourcePool;
    std::vector<std::shared_ptr<PooledPlay>> _pooledPlays;
    std::map<const engine::audio::AudioClip*, engine::audio::AudioSource*> _audioSources;
    std::multiset<const engine::audio::AudioClip*> _playingClips;
    float _fadeDuration = 0.5f;
    bool _subscribed = false;
    engine::tween::Tween _musicFade;
    engine::tween::Tween _soundFade;
    std::vector<engine::tween::Tween> _sourceFades;
};
