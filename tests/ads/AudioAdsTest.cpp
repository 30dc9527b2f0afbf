/*
 * Checks when an audio ad may play, by running a real ads system against the fixture's fake
 * mediation and manual clock. One set of rules is installed before the system starts; tests then
 * move the clock, the level or the rules just short of or past a limit. A table of cases covers
 * refusals, which must report a reason, call the close callback and leave the mediation's list of
 * shows unchanged. Two further tests cover the retry after the session delay and the same ads
 * driven through bus commands.
 */
#include "ads/AdsFixture.hpp"
#include "ads/AdsSubsystem.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::IsEmpty;

class AudioAdsTest : public AdsFixture {
protected:
    // Assigning a whole record resets any field left out to its default. The level is 5 at first,
    // so the start level of 3 is already met.
    AudioAdsTest() {
        SetAudioRules([](AudioAdsData& rules) {
            rules = {.enabled = true,
                     .start = 3,
                     .cooldown = 90,
                     .session_delay = 60,
                     .interstitial_delay = 30,
                     .limit = 1,
                     .provider = "odeeo"};
        });
    }
    // Looked up through `ads` at every call, because a second StartAds replaces the system and its
    // handler.
    KT_AudioAdsHandler& audio() { return ads->audioAds(); }
    std::string Ask() {
        return audio().Show("gameplay", [this] { ++closed; });
    }

    int closed = 0;
};

struct AudioRefusalCase {
    // Becomes the test's name suffix, so it must be unique and hold no spaces or punctuation.
    const char* name;
    std::function<void(AudioAdsTest&)> arrange;
    const char* status;
};

class AudioRefusalTest : public AudioAdsTest, public ::testing::WithParamInterface<AudioRefusalCase> {
protected:
    // 61 seconds pass the session delay of 60, which would otherwise be a second reason to refuse.
    AudioRefusalTest() {
        StartAds();
        Seconds(61);
    }
};

TEST_P(AudioRefusalTest, ClosesAtOnceWithTheReason) {
    GetParam().arrange(*this);
    // Counted after the arrangement, since some cases play an ad of their own first.
    const int shows = static_cast<int>(service.AudioShows().size());
    EXPECT_EQ(Ask(), GetParam().status);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(static_cast<int>(service.AudioShows().size()), shows);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, AudioRefusalTest,
    ::testing::Values(
        AudioRefusalCase{"SwitchedOff",
                         [](AudioAdsTest& test) {
                             test.SetAudioRules([](AudioAdsData& rules) { rules.enabled = false; });
                             // Makes a new system that starts with audio off; the constructor's
                             // one had started with it on.
                             test.StartAds();
                         },
                         "conditions_violated_NOT_INITIALIZED"},
        AudioRefusalCase{"NoAdsBought", [](AudioAdsTest& test) { test.assets->boughtNoAds.SetValue(true); },
                         "conditions_violated_NO_ADS_PURCHASED"},
        AudioRefusalCase{"BelowTheStartLevel", [](AudioAdsTest& test) { test.level.SetValue(2); },
                         "conditions_violated_AUDIO_START"},
        AudioRefusalCase{"LimitReached",
                         [](AudioAdsTest& test) {
                             // One play uses up the limit of 1. The cooldown is running too, so
                             // this also pins that the limit is reported first. The empty callback
                             // keeps this play out of `closed`.
                             test.ads->audioAds().Show("gameplay", {});
                             test.service.AudioShows()[0].finished(true);
                         },
                         "conditions_violated_AUDIO_LEVEL_LIMIT_REACHED"},
        AudioRefusalCase{"RecentlyPlayed",
                         [](AudioAdsTest& test) {
                             // Raised so that the one play leaves the limit unreached and the
                             // cooldown, at 89 of 90 seconds, is what refuses.
                             test.SetAudioRules([](AudioAdsData& rules) { rules.limit = 5; });
                             test.ads->audioAds().Show("gameplay", {});
                             test.service.AudioShows()[0].finished(true);
                             test.Seconds(89);
                         },
                         "conditions_violated_AUDIO_RECENTLY_WATCHED"},
        AudioRefusalCase{"InterstitialJustShown",
                         [](AudioAdsTest& test) {
                             // The interstitial needs a loaded unit to show; 29 seconds later its
                             // 30-second delay still holds.
                             test.FillAll();
                             std::string result;
                             test.ads->interstitialAds().AttemptShow("break", {}, result, false, 0.0f);
                             test.Seconds(29);
                         },
                         "conditions_violated_INTERSTITIAL_RECENTLY_WATCHED"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(AudioAdsTest, ARefusalForTheSessionDelayIsTriedAgainOnceItHasPassed) {
    StartAds();
    Seconds(10);
    EXPECT_EQ(Ask(), "conditions_violated_AUDIO_SESSION_DELAY");
    EXPECT_EQ(closed, 1);

    // 10 + 49 = 59 seconds, still under 60; the next 1.5 reach 60.5 and the ad plays without
    // another request.
    Seconds(49);
    EXPECT_THAT(service.AudioShows(), IsEmpty());
    Seconds(1.5);
    ASSERT_EQ(service.AudioShows().size(), 1U);
    EXPECT_EQ(service.AudioShows()[0].placement, "gameplay");
    EXPECT_EQ(service.AudioShows()[0].provider, "odeeo");
    service.AudioShows()[0].finished(true);
    EXPECT_EQ(closed, 1) << "the caller was told at the refusal";
}

TEST_F(AudioAdsTest, TheBusCommandsStartAWindowAndCloseTheAdOnScreen) {
    StartAds();
    AddAdsSubsystem();
    Seconds(61);
    audio().SetAdPositioning(AudioAdLocation::TopLeft, {30, 0});
    const auto enable = [] {
        Bus().Execute(bus::Ads::AdsCommands::EnableAudioAds,
                      bus::Ads::EnableAudioAdsParameters{.placement = "gameplay", .resetLimit = true});
    };

    enable();
    ASSERT_EQ(service.AudioShows().size(), 1U);
    EXPECT_EQ(service.AudioShows()[0].position.offsetX, 30);
    EXPECT_TRUE(Bus().Execute<bool>(bus::Ads::AdsCommands::GetAudioAdsStatus));
    EXPECT_TRUE(Bus().Execute<bool>(bus::Ads::AdsCommands::IsAudioAdsLevelLimitReached));

    Bus().Execute(bus::Ads::AdsCommands::DisableAudioAds);
    EXPECT_EQ(service.AudioCloses(), 1);
    // The fake's end of the ad is reported by hand, after the close request has been counted.
    service.AudioShows()[0].finished(false);
    EXPECT_FALSE(Bus().Execute<bool>(bus::Ads::AdsCommands::GetAudioAdsStatus));

    // Outlasts the 90-second cooldown, leaving the used-up limit of 1 as the obstacle that
    // `resetLimit` clears.
    Seconds(91);
    enable();
    EXPECT_EQ(service.AudioShows().size(), 2U) << "the reset limit lets the next window play";
}

} // namespace
} // namespace adstest
