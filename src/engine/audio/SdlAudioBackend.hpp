#pragma once

#include "engine/audio/IAudioBackend.hpp"

#include <map>
#include <memory>
#include <string>
#include <vector>

struct Mix_Chunk;

namespace engine::audio {

// The sound device through SDL_mixer: each voice is a mixer channel, each clip a chunk
// decoded on first play and kept. Pitch is not supported by the mixer and is ignored.
class SdlAudioBackend final : public IAudioBackend {
public:
    // Null, with the reason in `error`, when no device opens (none present, or in use).
    static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    std::string_view Name() const override { return "sdl"; }
    VoiceId Play(const AudioClip& clip, float gain, float pitch, bool loop) override;
    void SetGain(VoiceId voice, float gain) override;
    void Stop(VoiceId voice) override;
    bool IsPlaying(VoiceId voice) const override;

private:
    SdlAudioBackend() = default;
    Mix_Chunk* Chunk(const AudioClip& clip);
    // The channel a voice still owns, or -1.
    int ChannelOf(VoiceId voice) const;

    struct ChunkDeleter {
        void operator()(Mix_Chunk* chunk) const;
    };
    std::map<std::string, std::unique_ptr<Mix_Chunk, ChunkDeleter>> _chunks;
    std::vector<std::string> _failed; // clips that would not decode, reported once
    std::vector<VoiceId> _channelVoices;
    VoiceId _nextVoice = 1;
};

} // namespace engine::audio
