/*
 * Checks the rewarded-ad claim button and the multiplier strip it can be paired with, using a fake
 * ad source and remote config. A press on the button raises the displaying flag, asks the ad
 * source to show a placement, and one of three callbacks then decides what is credited and whether
 * the flow continues or the button is given back. The strip tests place an arrow over mirrored
 * cells and read the multiplier from the cell beneath it. That multiplier is a shared variable:
 * the strip writes it, while the button and the amount label read it to scale a base reward.
 */
#include "progression/RewardedAdButton.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/RewardMultiplierAnimationController.hpp"
#include "progression/RewardMultiplierCustomLayout.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::UI::RewardedAdButton;
using Kestrion::Tallyworks::UI::RewardedAdButtonReferences;

enum class Outcome { Rewarded, NotRewarded, NotLoaded };

// A rewarded-ad claim of a base reward of 10 on a stand-in ad that answers as told, with
// nothing on screen to fly the diamonds in: they are credited at once.
class RewardedAdButtonTest : public testsupport::EngineFixture {
protected:
    // Builds a button on its own scene object and activates it by hand. Set adReady and fakeAds
    // before the call when a test looks at the button straight after, because activation already
    // acts on readiness. group is overwritten on each call, so it belongs to the latest button.
    RewardedAdButton& MakeButton(bool withMultiplier) {
        engine::SceneObject& object = scene().CreateObject("Watch Ad");
        object.AddComponent<engine::ui::RectTransform>();
        group = &object.AddComponent<engine::ui::CanvasGroup>();
        RewardedAdButton::SceneReferences claim;
        claim.currency = &diamonds;
        claim.baseReward = &reward;
        claim.canvasGroup = group;
        claim.adSource = "daily_reward_ad";
        RewardedAdButtonReferences ad;
        // Reads the fixture's field at call time, so readiness can change after the button is
        // built, as it does once an ad has been shown.
        ad.ads.isReady = [this] { return adReady; };
        // Answers inside the call instead of some frames later, so a test can check balances and
        // events right after OnButtonPressed without stepping the scene.
        ad.ads.attemptShow = [this](std::string_view placement, std::function<void()> rewarded,
                                    std::function<void()> notRewarded, std::function<void()> notLoaded) {
            shown.emplace_back(placement);
            // The flag has to be up before the ad source is asked, not just once an ad has
            // appeared.
            EXPECT_TRUE(displaying.Value());
            // The ad is used up; another may or may not be ready behind it.
            adReady = anotherReady;
            // Runs after adReady has changed, so the callback already sees whether another ad is
            // waiting. The closed-early cases differ on exactly that.
            switch (outcome) {
            case Outcome::Rewarded:
                rewarded();
                break;
            case Outcome::NotRewarded:
                notRewarded();
                break;
            case Outcome::NotLoaded:
                notLoaded();
                break;
            }
        };
        // A null multiplier turns the claim into an ad-only reward: without a watched ad it pays
        // nothing, whereas a multiplied claim still pays its base of 10.
        ad.multiplier = withMultiplier ? &multiplier : nullptr;
        ad.tutorialInProgress = &tutorial;
        ad.displayingAdVariable = &displaying;
        ad.fakeRewardedAds = &fakeAds;
        auto& button = object.AddComponent<RewardedAdButton>(claim, ad);
        button.ContinueEvent().Add([this] { ++continued; });
        button.OnAdNotRewardedEvent().Add([this] { ++notRewardedEvents; });
        button.Activated();
        return button;
    }

    // Declared before reward, which is constructed with a reference to it; members are built in
    // declaration order.
    platform::FakeRemoteConfigService remote;
    IntVariable_Configurable reward{"daily_reward_1", 10, remote, nullptr};
    Resource_HardCurrency diamonds{"PlayerData_Diamonds", 0, "diamonds", false};
    // With the base of 10 a watched ad pays 10 x 3 = 30.
    IntVariable multiplier{"PlayerData_RewardMultiplier", 3};
    BoolVariable tutorial{"TutorialInProgress", false};
    BoolVariable displaying{"DisplayingAd", false};
    BoolVariable fakeAds{"PlayerData_FakeRewardedAds", false};
    engine::ui::CanvasGroup* group = nullptr;
    bool adReady = true;
    bool anotherReady = false;
    Outcome outcome = Outcome::Rewarded;
    std::vector<std::string> shown;
    int continued = 0;
    int notRewardedEvents = 0;
};

// One row of the outcome table. pressableAgain stands for three expectations at once: the group is
// interactable, the not-rewarded event fired once, and a second press shows another ad.
struct OutcomeCase {
    const char* name;
    Outcome outcome;
    bool withMultiplier;
    bool anotherReady;
    int paid;
    int continued;
    bool pressableAgain;
};

// The rows share one fixture, so the loop puts the balance, counters and ad state back before
// building each row's button; otherwise a payout would carry over into the next row.
TEST_F(RewardedAdButtonTest, EachOutcomePaysWhatTheRewardIsWorthWithoutTheAd) {
    // The flow continues once in every row but the last. There the ad was closed early with
    // another one ready, so nothing is paid yet and the player may retry instead of settling for
    // the base of 10.
    const OutcomeCase cases[] = {
        {"rewarded, multiplied", Outcome::Rewarded, true, false, 30, 1, false},
        {"rewarded, no multiplier", Outcome::Rewarded, false, false, 10, 1, false},
        {"not loaded, multiplied: the base still pays", Outcome::NotLoaded, true, false, 10, 1, false},
        {"not loaded, ad-only reward: skipped", Outcome::NotLoaded, false, false, 0, 1, false},
        {"closed early, multiplied: the base still pays", Outcome::NotRewarded, true, false, 10, 1, false},
        {"closed early, ad-only reward: skipped", Outcome::NotRewarded, false, false, 0, 1, false},
        {"closed early with another ad ready: try again", Outcome::NotRewarded, true, true, 0, 0, true},
    };
    for (const OutcomeCase& c : cases) {
        SCOPED_TRACE(c.name);
        diamonds.SetValue(0);
        continued = 0;
        notRewardedEvents = 0;
        adReady = true;
        anotherReady = c.anotherReady;
        outcome = c.outcome;
        RewardedAdButton& button = MakeButton(c.withMultiplier);
        button.OnButtonPressed();
        EXPECT_EQ(diamonds.Balance(), c.paid);
        EXPECT_EQ(continued, c.continued);
        EXPECT_FALSE(displaying.Value()) << "no outcome leaves the flag up";
        EXPECT_EQ(group->Interactable(), c.pressableAgain);
        // The event marks a retry and not every early close: when no other ad is ready, the flow
        // continues and the event stays silent.
        EXPECT_EQ(notRewardedEvents, c.pressableAgain ? 1 : 0);
        // A second press pays again only where the button was given back.
        shown.clear();
        // In the last row the first press set adReady from anotherReady, which is true, so the
        // second press finds an ad and shown holds one entry. In the other rows the press is
        // refused before the ad source is asked.
        button.OnButtonPressed();
        EXPECT_EQ(shown.size(), c.pressableAgain ? 1U : 0U);
        // The row's object is destroyed and a frame run before the next row builds its own button
        // on the same diamonds and flags.
        button.Owner().Destroy();
        Step();
    }
}

// One button serves both presses, so the tutorial flag has to be taken into account after
// construction, and clearing it is enough to let presses through without another activation. The
// placement comes from the claim's adSource; the ad part carries no name of its own.
TEST_F(RewardedAdButtonTest, ThePlacementIsTheAwardsSourceAndTheTutorialHoldsPresses) {
    RewardedAdButton& button = MakeButton(true);
    tutorial.SetValue(true);
    button.OnButtonPressed();
    EXPECT_TRUE(shown.empty());
    tutorial.SetValue(false);
    button.OnButtonPressed();
    EXPECT_EQ(shown, std::vector<std::string>{"daily_reward_ad"});
}

// Fake ads count as ready even though the ad source says no, and the press never reaches that
// source. At 60 frames a second the half-second wait is 30 frames: after 27 nothing is paid, after
// 32 the full 10 x 3 is. The gap on both sides keeps the test from depending on the exact frame.
TEST_F(RewardedAdButtonTest, WithFakeAdsAPressRewardsHalfASecondLaterWithoutAnAd) {
    adReady = false;
    fakeAds.SetValue(true);
    RewardedAdButton& button = MakeButton(true);
    EXPECT_TRUE(button.IsRewardedAdReady());
    button.OnButtonPressed();
    StepFrames(27);
    EXPECT_EQ(diamonds.Balance(), 0);
    StepFrames(5);
    EXPECT_EQ(diamonds.Balance(), 30);
    EXPECT_TRUE(shown.empty());
}

// Input is refused at once while the fade takes some frames, so interactability is checked before
// stepping and alpha after it.
TEST_F(RewardedAdButtonTest, WithoutAnAdTheButtonFadesOutAndTakesNoPress) {
    adReady = false;
    MakeButton(true);
    EXPECT_FALSE(group->Interactable());
    StepFrames(20);
    EXPECT_FLOAT_EQ(group->Alpha(), 0.0f);
}

// Five cells of 100 with the details 2, 3, 5 from the edge inwards.
class RewardMultiplierTest : public testsupport::EngineFixture {
protected:
    // Runs before each test body, so the Dispatcher is in the scene before a strip or an amount
    // label is made.
    void SetUp() override { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    // Appends to labels, so call it once per test; a second strip would leave ten labels in the
    // list and point arrow at the newer one.
    RewardMultiplierAnimationController& MakeStrip() {
        engine::SceneObject& strip = scene().CreateObject("Strip");
        RewardMultiplierSettings settings;
        for (int cell = 0; cell < 5; ++cell) {
            labels.push_back(&strip.CreateChild("Cell").AddComponent<engine::ui::Label>());
            settings.cells.push_back(labels.back());
        }
        // Three details fill five cells because the strip mirrors them around the middle: 2, 3, 5,
        // 3, 2.
        settings.details = {{2, {}}, {3, {}}, {5, {}}};
        settings.rewardMultiplierVariable = &multiplier;
        settings.use5xMultiplierAnimation = &use5x;
        arrow = &strip.CreateChild("Arrow").AddComponent<engine::ui::RectTransform>();
        settings.arrowTransform = arrow;
        settings.width = 500;
        // Positions are measured from the strip's centre, so -200 is the middle of the leftmost
        // cell, which spans -250 to -150.
        settings.swing = {.startPosition = -200, .seconds = 1, .loops = -1};
        settings.swing5x = {.startPosition = 0, .seconds = 0.5f, .loops = 1};
        return strip.AddComponent<RewardMultiplierAnimationController>(settings);
    }

    IntVariable multiplier{"PlayerData_RewardMultiplier", 1};
    BoolVariable use5x{"use_5x_multiplier_animation", false};
    std::vector<engine::ui::Label*> labels;
    engine::ui::RectTransform* arrow = nullptr;
};

TEST_F(RewardMultiplierTest, TheStripIsMirroredAndReadsTheCellUnderTheArrow) {
    RewardMultiplierAnimationController& strip = MakeStrip();
    std::vector<std::string> texts;
    for (const auto* label : labels) {
        texts.push_back(label->Text());
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"x 2", "x 3", "x 5", "x 3", "x 2"}));
    // The distance from the centre is divided by the cell width of 100 and rounded to whole cells:
    // 0 reads 5, 1 reads 3, 2 reads 2. So 40 gives 0.4, hence 0 and 5, and -120 gives 1.2, hence 1
    // and 3. Exact halves go to the even number, and larger distances stay on the outermost cell.
    const std::pair<float, int> reads[] = {
        {40, 5},  {-120, 3}, {-160, 2}, {150, 2} /* 1.5 rounds to the even 2 */, {250, 2} /* 2.5 to 2 */,
        {-900, 2} /* beyond the strip: the outermost cell */};
    for (const auto& [x, expected] : reads) {
        EXPECT_EQ(strip.GetCellDetailsForPosition(x), expected) << "x = " << x;
    }
}

// ResetAnimation alone puts the arrow at -200 and writes 2, before any frame has run. The 31
// frames are half of the one-second swing plus one; the centre cell reaches 50 to either side, so
// a small overshoot still reads 5. After the stop, position and multiplier must agree, since the
// multiplier is what gets paid.
TEST_F(RewardMultiplierTest, WhileItSwingsTheMultiplierFollowsTheArrowAndStopsWithIt) {
    RewardMultiplierAnimationController& strip = MakeStrip();
    strip.ResetAnimation();
    EXPECT_EQ(multiplier.Value(), 2);
    strip.StartAnimation();
    StepFrames(31); // half way across: the centre
    EXPECT_EQ(multiplier.Value(), 5);
    strip.StopAnimation();
    const float stoppedAt = arrow->AnchoredPosition().x;
    StepFrames(30);
    EXPECT_EQ(arrow->AnchoredPosition().x, stoppedAt);
    EXPECT_EQ(multiplier.Value(), strip.GetCellDetailsForPosition(stoppedAt));
}

// The layout is given the base and the multiplier separately and does the product itself, 40 x 3 =
// 120. The labels are read one frame after the multiplier changes.
TEST_F(RewardMultiplierTest, TheAmountLabelShowsTheBaseTimesTheMultiplier) {
    platform::FakeRemoteConfigService remote;
    IntVariable_Configurable base{"daily_reward_4", 40, remote, nullptr};
    engine::SceneObject& object = scene().CreateObject("Amount");
    auto& amount = object.AddComponent<engine::ui::Label>();
    auto& times = object.CreateChild("Times").AddComponent<engine::ui::Label>();
    object.AddComponent<RewardMultiplierCustomLayout>(&amount, &times, &base, &multiplier);
    multiplier.SetValue(3);
    Step();
    EXPECT_EQ(amount.Text(), "+120");
    EXPECT_EQ(times.Text(), "x 3");
}

} // namespace
