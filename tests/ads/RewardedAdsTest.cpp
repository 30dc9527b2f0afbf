/*
 * Drives rewarded ads through a fake ad service and checks which of three callbacks ends each
 * request and which status text comes back. A test starts the ads, fills the units, asks for a
 * showing and then fires that showing's callbacks by hand, so it controls the order of display,
 * reward and close.
 */
#include "ads/AdsFixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace adstest {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The callbacks can run long after Ask() has returned, when a test closes the ad, so they write to
// the fixture's list and not to a local. The returned status is whatever AttemptShow wrote before
// it came back.
class RewardedTest : public AdsFixture {
protected:
    // "reward", "not rewarded" or "not loaded" per answer.
    std::string Ask() {
        std::string result;
        ads->rewardedAds().AttemptShow(
            "watch_ad_for_power_up", result, [this] { outcomes.emplace_back("reward"); },
            [this] { outcomes.emplace_back("not rewarded"); },
            [this] { outcomes.emplace_back("not loaded"); });
        return result;
    }

    std::vector<std::string> outcomes;
};

TEST_F(RewardedTest, NothingToShowTellsNotLoadedAtOnce) {
    MakeSystem();
    EXPECT_EQ(Ask(), "conditions_violated_NOT_INITIALIZED_");
    // Of the three failed requests in this test, the one made before initialization is checked as
    // a recorded refusal.
    EXPECT_THAT(RefusalStatuses(), ElementsAre("conditions_violated_NOT_INITIALIZED_"));

    ads->Initialize();
    service.AnswerInitialize(true);
    EXPECT_EQ(Ask(), "AttempShow loading");
    service.NoFill("rewarded");
    EXPECT_EQ(Ask(), "AttempShow no_fill");

    EXPECT_THAT(outcomes, ElementsAre("not loaded", "not loaded", "not loaded"));
    EXPECT_THAT(service.Shows(), IsEmpty());
}

TEST_F(RewardedTest, AHandlerWithoutUnitsHasNoAd) {
    // The units have to go before StartAds(), so that the handler starts with nothing to load.
    assets->units.rewarded.clear();
    StartAds();
    EXPECT_EQ(Ask(), "No ad");
    EXPECT_THAT(outcomes, ElementsAre("not loaded"));
}

TEST_F(RewardedTest, ARestrictedPartnerUserIsRefusedButNoAdsDoesNotApply) {
    StartAds();
    FillAll();
    // Bought no-ads and level 0 are set to show that neither stops a rewarded ad: once the partner
    // status changes, the same state lets it through.
    assets->boughtNoAds.SetValue(true);
    level.SetValue(0);
    partner = UserStatus_Zentrix::Banned;
    EXPECT_FALSE(ads->rewardedAds().IsReady()) << "a button must not offer an ad that is refused";
    EXPECT_EQ(Ask(), "conditions_violated_ZENTRIX_BANNED");
    EXPECT_THAT(outcomes, ElementsAre("not loaded"));

    partner = UserStatus_Zentrix::Zentrix;
    EXPECT_TRUE(ads->rewardedAds().IsReady());
    EXPECT_EQ(Ask(), "Attempt show rewarded") << "no no-ads, level or gap rule";
    EXPECT_THAT(RefusalStatuses(), ElementsAre("conditions_violated_ZENTRIX_BANNED"));
    ASSERT_THAT(attempts, ::testing::SizeIs(1));
    EXPECT_TRUE(attempts[0].asReward);
    EXPECT_EQ(attempts[0].format, "rewarded");
}

// An earned reward is held until the ad is hidden and belongs to that showing alone: the second
// showing closes without earning, so it ends as "not rewarded".
TEST_F(RewardedTest, TheRewardCountsOnlyForTheShowingItWasEarnedIn) {
    StartAds();
    FillAll();
    EXPECT_TRUE(ads->rewardedAds().IsReady());

    EXPECT_EQ(Ask(), "Attempt show rewarded");
    EXPECT_FALSE(ads->rewardedAds().IsReady()) << "the ad is used up";
    ASSERT_EQ(service.Shows().size(), 1U);
    service.Shows()[0].callbacks.displayed();
    service.Shows()[0].callbacks.rewardEarned();
    EXPECT_THAT(outcomes, IsEmpty()) << "nothing before the ad closes";
    service.Shows()[0].callbacks.hidden();

    ASSERT_TRUE(service.Fill("rewarded")) << "the unit loads again after the show";
    Ask();
    ASSERT_EQ(service.Shows().size(), 2U);
    service.Shows()[1].callbacks.hidden();
    EXPECT_THAT(outcomes, ElementsAre("reward", "not rewarded"));
    EXPECT_LT(ads->rewardedAds().lastShowTimer().TimePassed(), 0.1f);
}

TEST_F(RewardedTest, AFailedDisplayEndsTheRequestWithoutReward) {
    StartAds();
    FillAll();
    Ask();
    service.Shows()[0].callbacks.displayFailed();
    // The close that follows a failed display must not add a second outcome.
    service.Shows()[0].callbacks.hidden();
    EXPECT_THAT(outcomes, ElementsAre("not rewarded"));
}

} // namespace
} // namespace adstest
