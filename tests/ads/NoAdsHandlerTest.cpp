/*
 * Covers periods without ads: how a grant of days becomes a permanent purchase or a timer end, and
 * how that timer ticks, expires and survives a restart. Grants go through the handler, which
 * writes to the timer, the purchase flag and the two popup flags, all owned by the fixture's
 * assets. The timer judges its saved end when the ads start and on later ticks, so the order of
 * granting, starting and moving time matters in nearly all the tests.
 */
#include "ads/AdsFixture.hpp"
#include "framework/time/TimeController.hpp"
#include "framework/time/TimeOffsetVariable.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;

constexpr std::int64_t kDay = SimpleTimerWithOffset::kSecondsPerDay;

class NoAdsTest : public AdsFixture {
protected:
    NoAdsTest() {
        // Both listeners are attached before a test starts the ads, so an expiry during the start
        // is counted as well.
        assets->adsTemporarilyDisabled.Subscribe([this] { ++grantsAnnounced; });
        timer().OnExpired().Add([this] { ++expired; });
    }
    NoAdsHandler& handler() { return assets->noAdsHandler; }
    SimpleTimerWithOffset& timer() { return assets->noAdsTimer; }
    static std::int64_t Now() { return DateTimeExtensions::ToTimestamp(platform::DateTime::UtcNow()); }
    // Started on a timer that never ran: its end of 0 expires at once, uncounted here.
    void StartFresh() {
        StartAds();
        expired = 0;
    }
    // What the ads-are-back popup depends on: had, shown.
    std::pair<bool, bool> Flags() const {
        return {assets->hadNoAdsActive.Value(), assets->adsAreBackPopupShown.Value()};
    }

    int grantsAnnounced = 0;
    int expired = 0;
};

struct GrantCase {
    const char* name;
    int days;
    bool bought;
    bool running;
    // Seconds from now to the expected end. Not looked at for a permanent grant, which leaves the
    // timer alone.
    std::int64_t endFromNow;
};

class NoAdsGrantTest : public NoAdsTest, public ::testing::WithParamInterface<GrantCase> {};

TEST_P(NoAdsGrantTest, AGrantOnAnExpiredTimerIsPermanentFromTheFirstPermanentDayCountOn) {
    StartAds();
    assets->adsAreBackPopupShown.SetValue(true);
    // Starting on an end of 0 may already have counted an expiry, so the grant's own effect is
    // measured as a difference.
    const int expiredBefore = expired;

    handler().AddDaysWithNoAds(GetParam().days);

    EXPECT_EQ(assets->boughtNoAds.Value(), GetParam().bought);
    EXPECT_EQ(handler().HasTemporarilyNoAdsActive(), GetParam().running);
    // Permanent and timed grants are announced alike, even one of no days.
    EXPECT_EQ(grantsAnnounced, 1);
    if (GetParam().bought) {
        EXPECT_EQ(timer().Value().EndDateTime, 0) << "the timer is untouched";
        EXPECT_EQ(Flags(), std::make_pair(false, true));
    } else {
        EXPECT_EQ(timer().Value().EndDateTime, Now() + GetParam().endFromNow);
        EXPECT_EQ(Flags(), std::make_pair(true, false)) << "the ads-are-back popup will be due";
        EXPECT_EQ(timer().Serialized_Save(),
                  R"({"EndDateTime":)" + std::to_string(timer().Value().EndDateTime) + "}");
    }
    // A grant of 0 days ends now, and an end that equals the present counts as reached, so it
    // expires once.
    EXPECT_EQ(expired - expiredBefore, GetParam().running || GetParam().bought ? 0 : 1);
}

INSTANTIATE_TEST_SUITE_P(Days, NoAdsGrantTest,
                         ::testing::Values(GrantCase{"Forever", 9999, true, false, 0},
                                           GrantCase{"LongestTimed", 9998, false, true, 9998 * kDay},
                                           GrantCase{"AWeek", 7, false, true, 7 * kDay},
                                           GrantCase{"NoDaysEndsAtOnce", 0, false, false, 0}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST_F(NoAdsTest, TwoWeekGrantsInARowMakeOnePeriodOfFourteenDays) {
    StartAds();
    const std::int64_t start = Now();
    handler().AddDaysWithNoAds(7);
    Seconds(5);
    handler().AddDaysWithNoAds(7);
    // The second grant extends the running end. Counted from the moment it was made, it would end
    // at start + 5 s + 7 days.
    EXPECT_EQ(timer().Value().EndDateTime, start + 14 * kDay);
    EXPECT_EQ(grantsAnnounced, 2);
}

TEST_F(NoAdsTest, APeriodThatEndedWhileClosedExpiresAtStartAndLeavesTheFlags) {
    // Ended 100 s ago, but a stored end is not judged until the ads start.
    timer().SetValue({Now() - 100});
    assets->hadNoAdsActive.SetValue(true);
    assets->adsAreBackPopupShown.SetValue(false);

    EXPECT_TRUE(handler().HasTemporarilyNoAdsActive()) << "reads as running until the ads service is up";
    StartAds();
    EXPECT_EQ(expired, 1);
    EXPECT_FALSE(handler().HasTemporarilyNoAdsActive());
    EXPECT_EQ(Flags(), std::make_pair(true, false));
}

TEST_F(NoAdsTest, APeriodFoundRunningAtStartIsMarkedForItsAnnouncement) {
    timer().SetValue({Now() + kDay});
    assets->adsAreBackPopupShown.SetValue(true);
    StartAds();
    EXPECT_TRUE(handler().HasTemporarilyNoAdsActive());
    EXPECT_EQ(Flags(), std::make_pair(true, false));
}

TEST_F(NoAdsTest, AGrantBeforeTheServiceStartedIsNotLostOnAnOldEnd) {
    MakeSystem();
    // The stored end is still 0 here. Adding three days to that would give a date far in the past,
    // which would expire at the start, so the grant has to count from now.
    handler().AddDaysWithNoAds(3);
    StartAds();
    EXPECT_TRUE(handler().HasTemporarilyNoAdsActive());
    EXPECT_EQ(timer().Value().EndDateTime, Now() + 3 * kDay);
}

TEST_F(NoAdsTest, ANegativeGrantIsRefused) {
    StartAds();
    // Discards the lines logged by the start, as the check below expects exactly one.
    log.TakeLines();
    handler().AddDaysWithNoAds(-2);
    EXPECT_EQ(grantsAnnounced, 0);
    EXPECT_EQ(timer().Value().EndDateTime, 0);
    EXPECT_THAT(log.TakeLines(), ElementsAre(ErrorLine("[ADS] [NoAdsHandler] refusing a grant of -2 days")));
}

TEST_F(NoAdsTest, TheTimerTicksEverySecondAndExpiresOnTheTickItsEndIsReached) {
    StartFresh();
    int ticks = 0;
    timer().OnTick().Add([&ticks] { ++ticks; });
    handler().AddDaysWithNoAds(1);
    EXPECT_EQ(ticks, 1) << "one tick at start";
    // Moves the end from one day ahead to the present. Nothing expires inside this call; the
    // timer's next tick finds it.
    handler().DebugRemove1Day();
    EXPECT_EQ(timer().Serialized_Save(), R"({"EndDateTime":)" + std::to_string(Now()) + "}")
        << "saved at once";
    EXPECT_EQ(expired, 0) << "seen at the next tick";
    Seconds(1);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(expired, 1);
    Seconds(3);
    EXPECT_EQ(ticks, 2) << "an expired timer no longer ticks";
}

TEST_F(NoAdsTest, ShiftingTheGameClockMovesEveryComparison) {
    StartFresh();
    handler().AddDaysWithNoAds(1);
    TimeOffsetVariable offset{"offset", TimerOffset{}};
    // The parts are days, hours, minutes and seconds. A day's grant seen 23 hours later has 1 hour
    // left.
    offset.SetValue({0, 23, 0, 0});
    TimeController controller(offset);
    controller.OnEnable();
    EXPECT_EQ(timer().GetRemainingTime().TotalHours(), 1.0);

    // One day and one second puts the game clock past the end. The controller picks up the new
    // value without being enabled again.
    offset.SetValue({1, 0, 0, 1});
    Seconds(1);
    EXPECT_EQ(expired, 1);
    // Takes the shift off the game clock before the controller and its offset go out of scope.
    controller.OnDisable();
}

TEST_F(NoAdsTest, LongGrantsKeepAPositiveRemainingTime) {
    StartAds();
    for (int grant = 0; grant < 3; ++grant) {
        handler().AddDaysWithNoAds(9998);
    }
    // Three grants of 9998 days are 2,591,481,600 s, more than a signed 32-bit count can hold
    // (2,147,483,647), so a narrower type would turn the remaining time negative.
    EXPECT_EQ(timer().GetRemainingTime().Days(), 3 * 9998);
    EXPECT_TRUE(handler().HasTemporarilyNoAdsActive());
}

TEST_F(NoAdsTest, ARunningPeriodSurvivesARestart) {
    StartAds();
    handler().AddDaysWithNoAds(7);
    const std::string saved = timer().Serialized_Save();
    Seconds(5);

    // The ads go before the assets they work on are replaced.
    ads.reset();
    // New assets hold default values, so the period can only come back through the saved text. The
    // fixture's listeners were attached to the old assets, so its counters do not follow these.
    assets = std::make_unique<AdsAssets>(data, remote, &onFetch);
    PersistedVariables restarted;
    assets->Register(restarted);
    assets->noAdsTimer.Serialized_Load(saved);
    assets->hadNoAdsActive.Serialized_Load("True");
    StartAds();

    EXPECT_TRUE(assets->noAdsHandler.HasTemporarilyNoAdsActive());
    // 7 days less the 5 s that passed is 6 whole days, as the fraction is cut off.
    EXPECT_EQ(assets->noAdsTimer.GetRemainingTime().Days(), 6);
}

TEST_F(NoAdsTest, TheTemporaryConditionFollowsTheTimerAndNeedsAHandler) {
    Condition_TemporarilyNoAdsActive missing(nullptr);
    EXPECT_FALSE(missing.IsValid());
    StartAds();
    // The start has expired the end of 0, so the condition reads false until a grant sets the
    // timer running.
    EXPECT_FALSE(assets->temporarilyNoAds.IsValid());
    handler().AddDaysWithNoAds(1);
    EXPECT_TRUE(assets->temporarilyNoAds.IsValid());
}

} // namespace
} // namespace adstest
