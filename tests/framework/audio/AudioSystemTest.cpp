/*
 * Drives an audio system through engine frames and checks what a silent backend would be playing.
 * Two bool variables act as the music and sound switches, tests play AudioData assets tied to the
 * system, and Step or StepFrames lets queued plays, fades and clip ends take effect. Results are
 * read from the backend's voices, the count of idle pooled sources and the mixer's volume
 * parameter. Switch changes also arrive as text from a recorder on the command bus. The fixture
 * readies the bus, the dispatcher and both variables before it initializes the system.
 */
#include "framework/audio/AudioSystem.hpp"

#include "engine/SceneObject.hpp"
#include "engine/audio/Audio.hpp"
#include "engine/audio/SilentAudioBackend.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <tuple>
#include <vector>

namespace {

namespace bus = Kestrion::Packages::Subsystem;
using ::testing::ElementsAre;

// Writes "name is_on value" for each analytics event with one text parameter.
class AnalyticsRecorder : public bus::Subsystem {
public:
    // The vector is held by reference and must outlive the recorder; the fixture's vector lasts
    // until after TearDown has removed the bus.
    explicit AnalyticsRecorder(std::vector<std::string>& events) : _events(events) {}
    void AddSupportedCommandGroups() override {
        Commands.emplace_back(typeid(bus::Analytics::CustomAnalyticsCommands));
    }
    std::any ExecuteCommand(const bus::Command& /*command*/, const std::any& parameters) override {
        // The pointer form of any_cast gives null for another type, so other payloads are skipped
        // without an error. The match is exact: a tuple holding const char* would not be recorded.
        if (const auto* event =
                std::any_cast<std::tuple<std::string, std::string, std::string>>(&parameters)) {
            _events.push_back(std::get<0>(*event) + " " + std::get<1>(*event) + " " + std::get<2>(*event));
        }
        return {};
    }

private:
    std::vector<std::string>& _events;
};

class AudioSystemTest : public testsupport::EngineFixture {
protected:
    // Replaces the bus first so that no recorder of an earlier test stays registered. The recorder
    // joins before the system initializes, so a report made while setting up would show in
    // analytics.
    void SetUp() override {
        bus::Facade::RemoveInstance();
        bus::Facade::CreateInstance();
        bus::Facade::Instance()->AddSystem<AnalyticsRecorder>(analytics);
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        music.OnEnable();
        sound.OnEnable();
        system.Initialize();
        Step();
    }
    // The engine goes first, while the bus still exists, so code that reaches for the bus during
    // engine teardown finds an instance.
    void TearDown() override {
        EngineFixture::TearDown();
        bus::Facade::RemoveInstance();
    }

    engine::audio::Audio& audio() { return engine.System<engine::audio::Audio>(); }
    // The cast is unchecked and holds only while the fixture's engine runs on the silent backend.
    const engine::audio::SilentAudioBackend& silent() {
        return static_cast<engine::audio::SilentAudioBackend&>(audio().Backend());
    }
    std::vector<std::string> Audible() {
        std::vector<std::string> clips;
        for (const auto& voice : silent().Audible()) {
            clips.push_back(voice.clip);
        }
        return clips;
    }
    // Builds an asset with one sound of one clip. Both numbers of the first pair are 0.8, so the
    // gain has one possible value and tests can compare against it.
    AudioData Asset(const char* clip, const char* channel, bool persistent, bool loop) {
        AudioData::Settings settings;
        settings.sounds = {{"", {{audio().LoadClip(clip), {0.8f, 0.8f}, {1.0f, 1.0f}}}}};
        settings.mixerChannel = channel;
        settings.useDifferentAudioSource = persistent;
        settings.isLoop = loop;
        return AudioData(&system, settings);
    }

    // Declaration order matters from here on: the system is built from both variables, and the
    // assets call Asset, which takes the system's address and loads clips through the base class's
    // engine.
    std::vector<std::string> analytics;
    BoolVariable music{"PlayerData_Music", true};
    BoolVariable sound{"PlayerData_Sound", true};
    AudioSystem system{{music, sound}};
    AudioData click = Asset("audio/click.wav", "Sound", false, false);
    AudioData theme = Asset("audio/music_loop.wav", "Music", true, true);
};

TEST_F(AudioSystemTest, PlaysAFrameLaterOnAPooledSourceThatGoesBackWhenTheClipEnds) {
    // Counts are compared with this starting value, so the test does not depend on the size of the
    // pool.
    const int idle = system.IdleSources();
    engine::audio::AudioSource* first = nullptr;
    click.Play([&first](engine::audio::AudioSource& source) { first = &source; });
    // Play only queues the sound; the voice appears with the next frame.
    EXPECT_THAT(Audible(), ::testing::IsEmpty());
    Step();
    EXPECT_THAT(Audible(), ElementsAre("audio/click.wav"));
    EXPECT_FLOAT_EQ(silent().Voices().back().gain, 0.8f);
    EXPECT_EQ(system.IdleSources(), idle - 1);

    StepFrames(6);
    EXPECT_EQ(system.IdleSources(), idle);
    engine::audio::AudioSource* second = nullptr;
    click.Play([&second](engine::audio::AudioSource& source) { second = &source; });
    Step();
    EXPECT_NE(second, nullptr);
    // Being down by one again, not by two, shows that the first source came back before the second
    // play took one.
    EXPECT_EQ(system.IdleSources(), idle - 1) << "one source out at a time, handed back between plays";
}

TEST_F(AudioSystemTest, ALoopingPooledSoundStaysOutUntilStopped) {
    AudioData hum = Asset("audio/merge_pop.wav", "Sound", false, true);
    const int idle = system.IdleSources();
    hum.Play();
    // Sixty frames of 0.1 s make 6 s, over which looping keeps the one voice audible and its
    // source out of the pool.
    StepFrames(60, 0.1);
    EXPECT_THAT(Audible(), ElementsAre("audio/merge_pop.wav"));
    EXPECT_EQ(system.IdleSources(), idle - 1);
    // Stop acts at once: no frame runs between it and the two checks, unlike with Play.
    hum.Stop();
    EXPECT_THAT(Audible(), ::testing::IsEmpty());
    EXPECT_EQ(system.IdleSources(), idle);
}

TEST_F(AudioSystemTest, PlaysWithinTheDelayAreDroppedWithoutMovingTheDelay) {
    AudioData::Settings settings;
    settings.sounds = {{"", {{audio().LoadClip("audio/click.wav")}}}};
    settings.useDelayBetweenSounds = true;
    settings.delayBetweenSounds = 0.1f;
    AudioData tap(&system, settings);

    // The nine plays come at 0, 0.04, 0.08 and so on up to 0.32 s. Those at 0.04 and 0.08 fall
    // inside the 0.1 s wait and 0.12 is the first past it. If a dropped play restarted the wait,
    // each attempt would come 0.04 s after the last and only one voice would start.
    for (int frame = 0; frame < 9; ++frame) {
        tap.Play();
        Step(0.04);
    }
    // Let through at 0, 0.12 and 0.24 s: a dropped play does not restart the wait.
    EXPECT_EQ(silent().Voices().size(), 3U);
}

TEST_F(AudioSystemTest, MusicAskedForAgainGoesOnAndADifferentTrackStartsItsOwn) {
    theme.Play();
    Step();
    // The same track is already playing, so this play must neither restart it nor add a voice.
    theme.Play();
    StepFrames(3);
    EXPECT_EQ(silent().Voices().size(), 1U);
    EXPECT_THAT(Audible(), ElementsAre("audio/music_loop.wav"));

    // A different clip on the same channel does not end the running one, so whoever switches
    // tracks has to stop the old one.
    AudioData other = Asset("audio/combo_chime.wav", "Music", true, true);
    other.Play();
    Step();
    EXPECT_THAT(Audible(), ElementsAre("audio/music_loop.wav", "audio/combo_chime.wav"));
}

TEST_F(AudioSystemTest, FadingOutStopsTheMusicAtTheEnd) {
    theme.Play();
    Step();
    theme.FadeOut(0.5f);
    // Lands part way through the 0.5 s fade, where the gain must lie strictly between 0 and the
    // starting 0.8; the 30 frames further down go past its end.
    StepFrames(15);
    ASSERT_EQ(silent().Voices().size(), 1U);
    EXPECT_LT(silent().Voices()[0].gain, 0.8f);
    EXPECT_GT(silent().Voices()[0].gain, 0.0f);
    StepFrames(30);
    EXPECT_THAT(Audible(), ::testing::IsEmpty());
    EXPECT_TRUE(silent().Voices()[0].stopped) << "not left looping at volume 0";
}

TEST_F(AudioSystemTest, TurningSoundOffFadesItsGroupToSilenceAndIsReported) {
    float level = 0.0f;
    ASSERT_TRUE(audio().Mixer().GetFloat("SoundVolume", level));
    EXPECT_EQ(level, 0.0f);
    sound.SetValue(false);
    // One frame is enough for the report, while the volume needs the longer run below to finish
    // its fade.
    Step();
    EXPECT_THAT(analytics, ElementsAre("sound_changed is_on False"));
    StepFrames(40);
    audio().Mixer().GetFloat("SoundVolume", level);
    // The same silence reads differently on two scales: -80 in the mixer and 0 from the system's
    // own volume.
    EXPECT_EQ(level, -80.0f);
    EXPECT_EQ(system.SoundVolume(), 0.0f);

    click.Play();
    theme.Play();
    StepFrames(2);
    EXPECT_THAT(Audible(), ElementsAre("audio/music_loop.wav")) << "music has its own switch";

    music.SetValue(false);
    StepFrames(40);
    // The whole list is compared, so a switch that reported twice would fail here.
    EXPECT_THAT(analytics, ElementsAre("sound_changed is_on False", "music_changed is_on False"));
    EXPECT_THAT(Audible(), ::testing::IsEmpty());
}

TEST_F(AudioSystemTest, ASwitchAlreadyOffIsSilentFromTheFirstFrame) {
    BoolVariable quietSound{"quiet", false};
    quietSound.OnEnable();
    // A second system on the same engine writes to the same mixer parameter, so the value read
    // below is the one it set.
    AudioSystem quiet{{music, quietSound}};
    quiet.Initialize();
    float level = 0.0f;
    // No frame runs after Initialize, so the volume has to be set directly and not faded down.
    audio().Mixer().GetFloat("SoundVolume", level);
    EXPECT_EQ(level, -80.0f);
    EXPECT_THAT(analytics, ::testing::IsEmpty()) << "setting up is not a change";
}

} // namespace
