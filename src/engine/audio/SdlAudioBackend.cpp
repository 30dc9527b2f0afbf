/*
 * Plays clips through SDL_mixer, decoding each file on its first play and keeping the result by
 * path. A voice id is tied to a mixer channel by _channelVoices, where the index is the channel
 * and the value is the last voice started on it. Later calls look the channel up from the id, so
 * an id whose channel has been reused is simply not found.
 */
#include "engine/audio/SdlAudioBackend.hpp"

#include "engine/Log.hpp"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine::audio {

namespace {

constexpr int kInitialChannels = 32;

// SDL_mixer volumes are whole numbers from 0 to 128, so 0.5 becomes 64. The mixer can raise a gain
// above 1, which is capped at full volume here.
int MixVolume(float gain) {
    return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

} // namespace

void SdlAudioBackend::ChunkDeleter::operator()(Mix_Chunk* chunk) const {
    Mix_FreeChunk(chunk);
}

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = Mix_GetError();
        // A failed open must undo the subsystem start above, because no object exists whose
        // destructor would.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    std::unique_ptr<SdlAudioBackend> backend(new SdlAudioBackend());
    backend->_channelVoices.assign(static_cast<std::size_t>(Mix_AllocateChannels(kInitialChannels)), 0);
    return backend;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback halts before the chunks it reads are freed, and the chunks are freed while the
    // mixer is still open.
    Mix_HaltChannel(-1);
    _chunks.clear();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::Chunk(const AudioClip& clip) {
    const std::string key = clip.Path().string();
    if (const auto found = _chunks.find(key); found != _chunks.end()) {
        return found->second.get();
    }
    Mix_Chunk* chunk = Mix_LoadWAV(key.c_str());
    if (chunk == nullptr) {
        // Each play tries a broken file again, but the warning is logged once per path.
        if (std::ranges::find(_failed, key) == _failed.end()) {
            _failed.push_back(key);
            LogMessage(LogSeverity::Warning,
                       "audio: cannot decode '" + clip.Name() + "': " + std::string(Mix_GetError()));
        }
        return nullptr;
    }
    _chunks.emplace(key, std::unique_ptr<Mix_Chunk, ChunkDeleter>(chunk));
    return chunk;
}

VoiceId SdlAudioBackend::Play(const AudioClip& clip, float gain, float /*pitch*/, bool loop) {
    Mix_Chunk* chunk = Chunk(clip);
    if (chunk == nullptr) {
        return 0;
    }
    // Channel -1 picks a free one; a loop count of -1 repeats without end and 0 plays once.
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) {
        // Every channel busy: double them rather than drop the sound.
        _channelVoices.resize(static_cast<std::size_t>(Mix_AllocateChannels(2 * Mix_AllocateChannels(-1))),
                              0);
        channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel < 0) {
            return 0;
        }
    }
    // A channel keeps the volume of its previous voice, so it is set for each new one.
    Mix_Volume(channel, MixVolume(gain));
    const VoiceId voice = _nextVoice++;
    _channelVoices[static_cast<std::size_t>(channel)] = voice;
    return voice;
}

int SdlAudioBackend::ChannelOf(VoiceId voice) const {
    if (voice == 0) {
        return -1;
    }
    const auto found = std::ranges::find(_channelVoices, voice);
    return found == _channelVoices.end() ? -1 : static_cast<int>(found - _channelVoices.begin());
}

void SdlAudioBackend::SetGain(VoiceId voice, float gain) {
    if (const int channel = ChannelOf(voice); channel >= 0) {
        Mix_Volume(channel, MixVolume(gain));
    }
}

void SdlAudioBackend::Stop(VoiceId voice) {
    if (const int channel = ChannelOf(voice); channel >= 0 && Mix_Playing(channel) != 0) {
        Mix_HaltChannel(channel);
    }
}

bool SdlAudioBackend::IsPlaying(VoiceId voice) const {
    const int channel = ChannelOf(voice);
    // A finished voice keeps its slot until the channel is reused, so finding the id does not
    // prove that it still sounds.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

} // namespace engine::audio
