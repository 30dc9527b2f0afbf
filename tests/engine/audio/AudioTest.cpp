/*
 * Tests clip loading, mixer levels, source playback and vibration without real sound output.
 * Sources play into a silent backend that lists each started voice with its clip, gain and stopped
 * flag, and the tests read that list. Mixer changes reach playing voices without a step, while the
 * end of a clip needs engine time to pass.
 */
#include "engine/audio/Audio.hpp"

#include "engine/SceneObject.hpp"
#include "engine/audio/AudioSource.hpp"
#include "engine/audio/DesktopHapticBackend.hpp"
#include "engine/audio/Haptics.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using engine::audio::AudioMixer;
using engine::audio::AudioSource;
using engine::audio::SilentAudioBackend;

class AudioTest : public testsupport::EngineFixture {
protected:
    engine::audio::Audio& audio() { return engine.System<engine::audio::Audio>(); }
    // The cast is unchecked, so it holds only while the fixture runs on the silent backend.
    SilentAudioBackend& silent() { return static_cast<SilentAudioBackend&>(audio().Backend()); }

    AudioSource& Source(const char* clip, const char* group = "Sound") {
        AudioSource& source = scene().CreateObject(clip).AddComponent<AudioSource>();
        source.SetClip(audio().LoadClip(clip));
        source.SetOutputAudioMixerGroup(group);
        return source;
    }
};

TEST_F(AudioTest, ClipsReadTheirLengthFromTheShippedFilesOnce) {
    const auto click = audio().LoadClip("audio/click.wav");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->Frequency(), 22050);
    EXPECT_EQ(click->Channels(), 1);
    EXPECT_NEAR(click->Length(), 0.05, 1e-3);
    // Pointer equality shows that a second load returns the same clip object.
    EXPECT_EQ(audio().LoadClip("audio/click.wav"), click);
    EXPECT_NEAR(audio().LoadClip("audio/music_loop.wav")->Length(), 1.2, 1e-3);
    EXPECT_EQ(audio().LoadClip("audio/none.wav"), nullptr);
    EXPECT_EQ(audio().LoadClip("GameConfig_Systems.json"), nullptr) << "not a sound";
}

TEST_F(AudioTest, MixerLevelsAreDecibelsMultipliedDownTheGroups) {
    AudioMixer& mixer = audio().Mixer();
    EXPECT_FLOAT_EQ(mixer.Gain("Sound"), 1.0f);
    // A level in decibels becomes a factor of 10^(dB/20), so -6.0206 gives 0.5. Sound lies below
    // Master and gets 0.5 × 0.5 = 0.25, while Music has only Master's 0.5.
    ASSERT_TRUE(mixer.SetFloat("MasterVolume", -6.0206f));
    ASSERT_TRUE(mixer.SetFloat("SoundVolume", -6.0206f));
    EXPECT_NEAR(mixer.Gain("Sound"), 0.25f, 1e-4);
    EXPECT_NEAR(mixer.Gain("Music"), 0.5f, 1e-4);
    EXPECT_NEAR(mixer.Gain("NoSuchGroup"), 0.5f, 1e-4) << "unknown groups go to Master";

    // A level below the floor is accepted but stored as kSilentDecibels, and the gain is then
    // exactly 0 rather than a tiny factor.
    EXPECT_TRUE(mixer.SetFloat("SoundVolume", -200.0f));
    float level = 0.0f;
    ASSERT_TRUE(mixer.GetFloat("SoundVolume", level));
    EXPECT_EQ(level, AudioMixer::kSilentDecibels);
    EXPECT_EQ(mixer.Gain("Sound"), 0.0f);
    EXPECT_FALSE(mixer.SetFloat("SfxVolume", 0.0f));
}

TEST_F(AudioTest, ASourcePlaysForItsClipsLengthAndFollowsTheMixer) {
    AudioSource& click = Source("audio/click.wav");
    click.SetVolume(0.5f);
    click.Play();
    ASSERT_EQ(silent().Voices().size(), 1U);
    EXPECT_EQ(silent().Voices()[0].clip, "audio/click.wav");
    EXPECT_FLOAT_EQ(silent().Voices()[0].gain, 0.5f);
    EXPECT_TRUE(click.IsPlaying());

    audio().Mixer().SetFloat("SoundVolume", AudioMixer::kSilentDecibels);
    EXPECT_EQ(silent().Voices()[0].gain, 0.0f) << "a playing voice follows its group at once";
    EXPECT_TRUE(silent().Audible().empty());
    audio().Mixer().SetFloat("SoundVolume", 0.0f);

    // One frame of 0.06 s is longer than the 0.05 s click, so the source has run out.
    Step(0.06);
    EXPECT_FALSE(click.IsPlaying());
}

TEST_F(AudioTest, LoopsPlayUntilStoppedAndDisablingStops) {
    AudioSource& music = Source("audio/music_loop.wav", "Music");
    music.SetLoop(true);
    music.Play();
    // Ten frames of one second each go far past the 1.2 s clip, so only looping can keep it
    // playing.
    StepFrames(10, 1.0);
    EXPECT_TRUE(music.IsPlaying());

    // The list keeps stopped voices, so a restart shows as a second entry with the first one
    // marked stopped.
    music.Play();
    EXPECT_EQ(silent().Voices().size(), 2U) << "playing again starts over";
    EXPECT_TRUE(silent().Voices()[0].stopped);

    music.Owner().SetActive(false);
    EXPECT_FALSE(music.IsPlaying());
    music.Play();
    // The count stays at 2 because the refused Play starts no voice.
    EXPECT_EQ(silent().Voices().size(), 2U) << "an inactive source refuses to play";
}

TEST_F(AudioTest, HeadlessOutputIsSilentAndTheDesktopRecordsVibrations) {
    audio().OpenOutput(true);
    EXPECT_EQ(audio().Backend().Name(), "silent");

    auto& haptics =
        static_cast<engine::audio::DesktopHapticBackend&>(engine.System<engine::audio::Haptics>().Backend());
    haptics.PlayPreset(engine::audio::HapticPreset::HeavyImpact);
    haptics.PlayContinuous(0.5f, 0.25f, 1.5f);
    haptics.Stop();
    // The record keeps call order and writes the numbers in short form, as 0.5 and not 0.500000.
    EXPECT_THAT(haptics.Played(),
                ::testing::ElementsAre("preset HeavyImpact", "continuous 0.5 0.25 1.5", "stop"));
}

} // namespace
