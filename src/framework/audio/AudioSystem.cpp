/*
 * Plays sound assets on two kinds of audio source and fades the mixer's sound and music levels.
 * Initialize must come first: it finds the engine and mixer and builds the source pool, and until
 * then Ready refuses plays. PlayAudioData picks a clip and leaves the start to a coroutine on the
 * next frame. A pooled source goes back through Release when its clip ends or is stopped, while a
 * persistent one stays in a map keyed by clip until it is faded out. Coroutines, group fades and
 * subscriptions refer to this object, so the destructor ends them.
 */
#include "framework/audio/AudioSystem.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/tween/Tweens.hpp"
#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>

// The header only announces this instantiation with extern template; it is provided here, where
// the full template is included.
template class KestrionSystem_Configurable<AudioSystemConfig>;

using engine::audio::AudioClip;
using engine::audio::AudioSource;

namespace {

// The level of volume 0, from which ReadVolume starts. It must equal minus kLevelRange, as
// WriteVolume turns 0 into 80 * 0 - 80 = -80.
constexpr float kSilentLevel = -80.0f;
constexpr float kLevelRange = 80.0f;

} // namespace

AudioSystem::AudioSystem(Wiring wiring, std::string name)
    : KestrionSystem_Configurable(std::move(name)), _musicVariable(wiring.musicVariable),
      _soundVariable(wiring.soundVariable) {}

AudioSystem::~AudioSystem() {
    if (_subscribed) {
        _musicVariable.Unsubscribe(engine::Bind<&AudioSystem::OnMusicChanged>(this));
        _soundVariable.Unsubscribe(engine::Bind<&AudioSystem::OnSoundChanged>(this));
    }
    // The closures of the group fades hold this object and would go on using its mixer pointer.
    _musicFade.Kill();
    _soundFade.Kill();
    for (const engine::tween::Tween& fade : _sourceFades) {
        fade.Kill();
    }
    // The engine may be gone or replaced by now, so the kept pointer is used only if it is still
    // the current one. StopAll takes the same owner that was passed to Start, so it ends
    // coroutines that would otherwise resume on a dead object.
    if (_engine != nullptr && engine::Engine::Current() == _engine) {
        _engine->GetScheduler().StopAll(this);
    }
}

void AudioSystem::Register(KestrionSystemsRegistry& registry, Wiring wiring) {
    // The factory copies the wiring, but that holds references: both variables must outlive the
    // factory and the system it makes.
    registry.RegisterSystem(std::string(kSystemName), [wiring](const std::string& name) {
        return std::make_unique<AudioSystem>(wiring, name);
    });
}

void AudioSystem::Initialize() {
    KestrionSystem::Initialize();
    _engine = engine::Engine::Current();
    if (_engine == nullptr) {
        AudioLogger::Error("no running engine: sounds stay off", {"AudioSystem"});
        MarkInitialized();
        return;
    }
    const AudioSystemConfig settings = config() != nullptr ? *config() : AudioSystemConfig{};
    _fadeDuration = settings.fadeDuration;
    _mixer = &_engine->System<engine::audio::Audio>().Mixer();
    if (_audioSourcesParent.Get() == nullptr) {
        engine::SceneObject& parent = _engine->ActiveScene().CreateObject(std::string(kSourcesParentName));
        _engine->DontDestroyOnLoad(parent);
        _audioSourcesParent = engine::WeakRef<engine::SceneObject>(&parent);
        _audioSourcePool = std::make_unique<ComponentPool<AudioSource>>(
            engine::Prefab{"AudioSource",
                           [](engine::SceneObject& object) { object.AddComponent<AudioSource>(); }},
            settings.poolExtendAmount);
        _audioSourcePool->Initialize(settings.poolSize, parent);
    }
    // Set now as well as next frame: a sound started in the first frame must already be
    // silent when the player turned it off.
    SetVolumes();
    MarkInitialized();
    // The second write picks up a switch changed since the first. Changes made before the
    // subscription are neither faded nor sent to analytics.
    _engine->GetScheduler().CallLater(
        0.0,
        [this] {
            SetVolumes();
            SubscribeSwitches();
        },
        engine::TimeMode::Unscaled, LifeToken());
}

bool AudioSystem::Ready() const {
    if (_audioSourcesParent.Get() == nullptr) {
        AudioLogger::Error("not started, or its sources are gone", {"AudioSystem"});
        return false;
    }
    return true;
}

bool AudioSystem::PlayAudioData(AudioData& audioData, int element, AudioData::SourceCallback callback) {
    if (!Ready() || element < 0 || static_cast<std::size_t>(element) >= audioData.sounds().size()) {
        return false;
    }
    const std::vector<ClipData>& clips = audioData.sounds()[static_cast<std::size_t>(element)].clips;
    if (clips.empty()) {
        return false;
    }
    // The integer range must leave out its upper bound: three clips give 0, 1 or 2. Null is tested
    // after the pick, so an entry with some null clips is refused only when one of those is drawn.
    const ClipData& picked =
        clips[static_cast<std::size_t>(_engine->GetRandom().Range(0, static_cast<int>(clips.size())))];
    if (picked.clip == nullptr) {
        return false;
    }
    if (audioData.useDifferentAudioSource()) {
        AudioSource& source = PersistentSource(audioData, picked.clip);
        _engine->GetScheduler().Start(PlayPersistent(source, RandomVolume(picked), std::move(callback)),
                                      this);
        return true;
    }
    // With a delay of 0.2 and a last play at 10.0, a request at 10.1 is refused (0.1 < 0.2) and
    // one at 10.3 goes through. Before the first play there is nothing to wait for.
    if (audioData.useDelayBetweenSounds() && audioData.LastPlayed() &&
        engine::Time::RealtimeSinceStartup() - *audioData.LastPlayed() < audioData.delayBetweenSounds()) {
        return false;
    }
    auto play = std::make_shared<PooledPlay>();
    play->source = &_audioSourcePool->GetObject();
    play->clip = picked.clip;
    play->source->SetClip(picked.clip);
    play->source->SetVolume(RandomVolume(picked));
    play->source->SetLoop(audioData.isLoop());
    play->source->SetOutputAudioMixerGroup(audioData.mixerChannel());
    // Listed before the coroutine starts, so a stop in the same frame already finds this play and
    // cancels it.
    _pooledPlays.push_back(play);
    _engine->GetScheduler().Start(PlayPooled(play, audioData.isLoop(), std::move(callback)), this);
    return true;
}

// StopAudioData may release the play during either wait, so each wait is followed by a check of
// the shared stopped flag. After a release the source is back in the pool and may serve another
// play, so it must not be touched. A looping play keeps its source and its place in the list until
// it is stopped.
engine::Routine AudioSystem::PlayPooled(std::shared_ptr<PooledPlay> play, bool loop,
                                        AudioData::SourceCallback callback) {
    co_await engine::NextFrame{};
    if (play->stopped) {
        co_return;
    }
    play->source->Play();
    play->started = true;
    if (callback) {
        callback(*play->source);
    }
    _playingClips.insert(play->clip.get());
    if (loop) {
        co_return; // plays until stopped
    }
    co_await engine::WaitForSecondsRealtime{play->clip->Length()};
    if (!play->stopped) {
        Release(*play);
    }
}

// The caller must hold its own shared_ptr to the play: the list's entry is dropped here and may be
// the only other owner.
void AudioSystem::Release(PooledPlay& play) {
    play.stopped = true;
    if (play.started) {
        // Erasing by iterator takes out one entry. Erasing by value would also remove those of
        // other plays of this clip, and IsPlaying would turn false too early.
        _playingClips.erase(_playingClips.find(play.clip.get()));
    }
    play.source->Stop();
    _audioSourcePool->InsertObject(*play.source);
    std::erase_if(_pooledPlays,
                  [&play](const std::shared_ptr<PooledPlay>& entry) { return entry.get() == &play; });
}

// The clip alone is the key: assets that share a clip share a source, whose loop and mixer group
// are those of the asset that asked first.
AudioSource& AudioSystem::PersistentSource(const AudioData& audioData,
                                           const std::shared_ptr<const AudioClip>& clip) {
    if (const auto found = _audioSources.find(clip.get()); found != _audioSources.end()) {
        return *found->second;
    }
    AudioSource& source = _audioSourcesParent.Get()->CreateChild(clip->Name()).AddComponent<AudioSource>();
    source.SetClip(clip);
    source.SetLoop(audioData.isLoop());
    source.SetOutputAudioMixerGroup(audioData.mixerChannel());
    _audioSources.emplace(clip.get(), &source);
    return source;
}

engine::Routine AudioSystem::PlayPersistent(AudioSource& source, float volume,
                                            AudioData::SourceCallback callback) {
    // The source can be destroyed during the wait, so this is tested before the plain reference is
    // used.
    const engine::WeakRef<AudioSource> alive(&source);
    co_await engine::NextFrame{};
    if (alive.Get() == nullptr) {
        co_return;
    }
    source.SetVolume(volume);
    // Music asked for again (each time a screen opens, say) goes on rather than starting over.
    if (!(source.Loop() && source.IsPlaying())) {
        source.Play();
    }
    if (callback) {
        callback(source);
    }
}

void AudioSystem::StopAudioData(AudioData& audioData, int element) {
    for (const AudioClip* clip : ClipsOf(audioData, element)) {
        if (const auto found = _audioSources.find(clip); found != _audioSources.end()) {
            found->second->Stop();
        }
        // Copied: Release takes entries out of the list.
        const std::vector<std::shared_ptr<PooledPlay>> plays = _pooledPlays;
        // The copied pointers also keep each play alive through its Release. Plays are matched by
        // clip, so those another asset started with the same clip stop too.
        for (const std::shared_ptr<PooledPlay>& play : plays) {
            if (play->clip.get() == clip) {
                Release(*play);
            }
        }
    }
}

void AudioSystem::FadeOutAudioData(AudioData& audioData, float fadeDuration, int element) {
    if (!audioData.useDifferentAudioSource()) {
        AudioLogger::Error(
            "You are trying to stop a sound that is not using a different audio source every time");
    }
    // Finished fades are dropped here, or the list would grow with each fade-out.
    std::erase_if(_sourceFades, [](const engine::tween::Tween& fade) { return !fade.IsActive(); });
    for (const AudioClip* clip : ClipsOf(audioData, element)) {
        const auto found = _audioSources.find(clip);
        if (found == _audioSources.end()) {
            continue;
        }
        AudioSource* source = found->second;
        _audioSources.erase(found);
        // Stopped and removed at the end: a silent loop would otherwise play on for ever,
        // out of reach. A new play meanwhile gets a fresh source, so the two cross-fade.
        _sourceFades.push_back(engine::tween::Tweens::To(
                                   [source] { return source->Volume(); },
                                   [source](float volume) { source->SetVolume(volume); }, 0.0f, fadeDuration)
                                   .SetEase(engine::tween::Ease::Linear)
                                   .SetUpdate(true)
                                   .SetLink(*source)
                                   .OnComplete([source] {
                                       source->Stop();
                                       engine::Destroy(source->Owner());
                                   }));
    }
}

// Null clips are left out and repeated ones kept. The pointers are borrowed from the asset, so the
// list must not outlive it. An index past the end gives an empty list.
std::vector<const AudioClip*> AudioSystem::ClipsOf(const AudioData& audioData, int element) {
    std::vector<const AudioClip*> clips;
    for (std::size_t i = 0; i < audioData.sounds().size(); ++i) {
        if (element == kAllElements || static_cast<std::size_t>(element) == i) {
            for (const ClipData& clipData : audioData.sounds()[i].clips) {
                if (clipData.clip != nullptr) {
                    clips.push_back(clipData.clip.get());
                }
            }
        }
    }
    return clips;
}

// The range may be given backwards: (1.0, 0.6) gives low 0.6 and high 1.0. minmax returns
// references, which stay valid because they point into clipData.
float AudioSystem::RandomVolume(const ClipData& clipData) const {
    const auto [low, high] = std::minmax(clipData.volumeRange.first, clipData.volumeRange.second);
    return _engine->GetRandom().Range(low, high);
}

float AudioSystem::SoundVolume() const {
    return _soundVariable.Value() ? kMaxVolume : kMinVolume;
}

float AudioSystem::MusicVolume() const {
    return _musicVariable.Value() ? kMaxVolume : kMinVolume;
}

void AudioSystem::SetVolumes() {
    WriteVolume(kSoundVolume, SoundVolume());
    WriteVolume(kMusicVolume, MusicVolume());
}

void AudioSystem::SubscribeSwitches() {
    if (_subscribed) {
        return;
    }
    _subscribed = true;
    _musicVariable.Subscribe(engine::Bind<&AudioSystem::OnMusicChanged>(this));
    _soundVariable.Subscribe(engine::Bind<&AudioSystem::OnSoundChanged>(this));
}

void AudioSystem::OnMusicChanged() {
    FadeGroup(_musicFade, kMusicVolume, _musicVariable.Value());
    Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts::LogEvent(
        "music_changed", "is_on", _musicVariable.Value() ? "True" : "False");
}

void AudioSystem::OnSoundChanged() {
    FadeGroup(_soundFade, kSoundVolume, _soundVariable.Value());
    Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts::LogEvent(
        "sound_changed", "is_on", _soundVariable.Value() ? "True" : "False");
}

// The old fade must go first, or two would write the same level. The getter reads the mixer, so a
// switch flipped back midway goes on from the level reached, say 0.4. The closures keep parameter
// as a view, so its text must outlive the fade; the callers pass static constants.
void AudioSystem::FadeGroup(engine::tween::Tween& fade, std::string_view parameter, bool on) {
    fade.Kill();
    // Real time: a paused game still answers its settings switches.
    fade = engine::tween::Tweens::To([this, parameter] { return ReadVolume(parameter); },
                                     [this, parameter](float volume) { WriteVolume(parameter, volume); },
                                     on ? kMaxVolume : kMinVolume, _fadeDuration)
               .SetEase(engine::tween::Ease::Linear)
               .SetUpdate(true);
}

// The inverse of WriteVolume: -20 dB gives (-20 + 80) / 80 = 0.75. A level that cannot be read
// counts as silence.
float AudioSystem::ReadVolume(std::string_view parameter) const {
    float level = kSilentLevel;
    if (_mixer == nullptr || !_mixer->GetFloat(parameter, level)) {
        return kMinVolume;
    }
    return std::clamp((level + kLevelRange) / kLevelRange, kMinVolume, kMaxVolume);
}

// Volume is linear in decibels, not in amplitude: 0.5 gives 80 * 0.5 - 80 = -40 dB. Clamping keeps
// the level between -80 and 0.
void AudioSystem::WriteVolume(std::string_view parameter, float volume) {
    if (_mixer != nullptr) {
        _mixer->SetFloat(parameter, kLevelRange * std::clamp(volume, kMinVolume, kMaxVolume) - kLevelRange);
    }
}
