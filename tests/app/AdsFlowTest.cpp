#include "AppFlowFixture.hpp"
#include "app/AdPlaceholderView.hpp"
#include "app/RewardedAds.hpp"
#include "engine/ui/Button.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using app::AdPlaceholderView;

class AdsFlowTest : public apptest::AppFlowFixture {
protected:
    AdPlaceholderView& Placeholder() { return *engine.FindObjectOfType<AdPlaceholderView>(); }
    engine::SceneObject& Card() { return *Placeholder().Owner().Find("Card"); }
    std::string Countdown() {
        return Placeholder().Owner().Find("Card/Panel/Countdown")->GetComponent<engine::ui::Label>()->Text();
    }
    // The formats the stand-in was asked to show, in order.
    std::vector<std::string> ShowsOf(const std::string& format) {
        std::vector<std::string> placements;
        for (const auto& call : root->AdsService().Calls()) {
            if (call.kind == "show" && call.format == format) {
                placements.push_back(call.placement);
            }
        }
        return placements;
    }
};

TEST_F(AdsFlowTest, ARewardedAdHoldsItsCardUpForTheCountdownAndRewardsOnlyWhenWatchedToTheEnd) {
    StartUpToTheMenu();
    auto rewarded = app::RewardedAdsOf(*root);
    StepUntil([&] { return rewarded.isReady(); });
    for (const bool watchToTheEnd : {true, false}) {
        std::string outcome;
        rewarded.attemptShow(
            "test", [&] { outcome = "rewarded"; }, [&] { outcome = "not rewarded"; },
            [&] { outcome = "not loaded"; });
        engine.Step(apptest::kFrame);
        ASSERT_TRUE(Card().ActiveInHierarchy());
        EXPECT_EQ(Countdown(), "Closes in 5");
        StepFor(2.0);
        EXPECT_EQ(Countdown(), "Closes in 3");
        EXPECT_EQ(outcome, "");
        if (watchToTheEnd) {
            StepFor(3.1);
        } else {
            Placeholder()
                .Owner()
                .Find("Card/Panel/Close Button")
                ->GetComponent<engine::ui::Button>()
                ->OnClick()
                .Invoke();
        }
        EXPECT_FALSE(Card().ActiveInHierarchy());
        EXPECT_EQ(outcome, watchToTheEnd ? "rewarded" : "not rewarded");
        StepUntil([&] { return rewarded.isReady(); });
    }
    EXPECT_THAT(ShowsOf("rewarded"), ::testing::ElementsAre("test", "test"));
}

} // namespace
