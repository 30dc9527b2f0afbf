/*
 * Checks that rewards flying to a counter are paid in full, reported and answered once, whether
 * the animation finishes, is cut short or never starts. A test sends a request or presses a
 * button, and the currency, the callbacks and the events write into one shared log, so comparing
 * the log checks both the order of events and the balance at each moment. RewardFlyInTest drives
 * the queueing collector by stepping frames. ClaimRewardButtonTest reuses its diamonds and log for
 * the claim button, and the last test covers the diamonds collection on its own.
 */
#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "platform/RemoteConfigService.hpp"
#include "progression/AnimatedResourceCollector.hpp"
#include "progression/AnimatedResourcesCollectorController.hpp"
#include "progression/ClaimRewardButton.hpp"
#include "progression/ResourceParticlesProgress.hpp"
#include "progression/UI_RewardDiamondsCollection.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <algorithm>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using Kestrion::Tallyworks::UI::ClaimRewardButton;
using ::testing::ElementsAre;

// Diamonds that write down every award report, and the order of everything that happened.
class Diamonds : public Resource_HardCurrency {
public:
    explicit Diamonds(std::vector<std::string>& log)
        : Resource_HardCurrency("PlayerData_Diamonds", 0, "diamonds", false), _log(log) {}
    // Logs the starting balance it is given beside the live one. "source 10 +5 first at 15" means
    // the report came after the credit; "at 10" would mean it came before.
    void SendSourceEvent(int balance, int amount, std::string_view source) override {
        _log.push_back("source " + std::to_string(balance) + " +" + std::to_string(amount) + " " +
                       std::string(source) + " at " + std::to_string(Balance()));
    }

private:
    std::vector<std::string>& _log;
};

class RewardFlyInTest : public testsupport::EngineFixture {
protected:
    // Starting at 10 and not 0 makes a balance counted from zero stand out from one that adds to
    // what the player had.
    RewardFlyInTest() { diamonds.SetValue(10); }

    // A panel with one counter, for the diamonds; its particles live 0.5 s and reach nothing,
    // so each burst completes 0.6 s after it starts.
    AnimatedResourcesCollectorController& MakeCollector() {
        engine::SceneObject& panel = scene().CreateObject("Panel");
        auto& rect = panel.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({200, 60});
        engine::SceneObject& coins = scene().CreateObject("Coins", false);
        engine::fx::ParticleSettings settings;
        settings.lifetime = {0.5f, 0.5f};
        auto& emitter = coins.AddComponent<engine::fx::ParticleEmitter>(settings);
        auto& burst = coins.AddComponent<ResourceParticlesProgress>(
            ResourceParticlesProgress::SceneReferences{.particleSystem = &emitter});
        engine::SceneObject& line = panel.CreateChild("Diamonds", false);
        label = &line.AddComponent<engine::ui::Label>();
        AnimatedResourcesCollectorController::SceneReferences references;
        // Keyed by the item's address, so only `diamondsItem` has a counter; a request for another
        // item finds none.
        references.resources[&diamondsItem] =
            &line.AddComponent<AnimatedResourceCollector>(AnimatedResourceCollector::SceneReferences{
                &diamondsItem, &burst, label, DisplayMode::AmountFirst});
        references.collectItemResourceEvent = &request;
        references.panel = &rect;
        references.moveDuration = 0.3f;
        return panel.AddComponent<AnimatedResourcesCollectorController>(std::move(references));
    }
    // The callback logs whether it was the final call, the progress and the balance at that
    // moment. It reads `diamonds` whatever item was requested.
    AnimatedResourcesCollectorController::Callback Told(std::string name) {
        return [this, name](bool completed, float progress) {
            log.push_back(name + " told " + (completed ? "done " : "step ") + std::to_string(progress) +
                          " at " + std::to_string(diamonds.Balance()));
        };
    }

    // `log` comes first because `diamonds` keeps a reference to it, and `diamondsItem` in turn
    // takes the address of `diamonds`.
    std::vector<std::string> log;
    Diamonds diamonds{log};
    ItemResource diamondsItem{"diamonds", &diamonds};
    CollectItemResourceEvent request;
    engine::ui::Label* label = nullptr;
};

// Nothing is animated, so the report and the final call are logged before Invoke returns. The
// report precedes the credit here ("at 0"), and the 10 in the second line is the untouched diamond
// balance, not that of the gems.
TEST_F(RewardFlyInTest, AnItemWithoutACounterIsStillCreditedAndItsRequesterTold) {
    Diamonds gems{log};
    ItemResource gemsItem{"gems", &gems};
    MakeCollector();
    Step();
    request.Invoke(&gemsItem, {{}, 4, "race"}, Told("race"));
    EXPECT_EQ(gems.Balance(), 4);
    EXPECT_THAT(log, ElementsAre("source 0 +4 race at 0", "race told done 1.000000 at 10"));
}

// Two rewards asked for at once play one after the other: each counts on from where the one
// before ended, is reported once with its own start, and its requester is told once, after
// the panel has gone.
TEST_F(RewardFlyInTest, OverlappingRequestsOnOneCounterAreQueuedAndEachCreditedInFull) {
    auto& controller = MakeCollector();
    Step();
    // The second request arrives while the first is playing and must wait. Its start has to be
    // taken when its turn comes: 15 + 7 = 22, where a start taken now would be 10 and lose the
    // first reward.
    request.Invoke(&diamondsItem, {{}, 5, "first"}, Told("first"));
    request.Invoke(&diamondsItem, {{}, 7, "second"}, Told("second"));
    EXPECT_TRUE(controller.Busy());
    StepFrames(66); // the burst, its completion and the slide out
    EXPECT_THAT(log, ElementsAre("source 10 +5 first at 15", "first told done 1.000000 at 15"));
    StepFrames(66);
    EXPECT_THAT(log, ElementsAre("source 10 +5 first at 15", "first told done 1.000000 at 15",
                                 "source 15 +7 second at 22", "second told done 1.000000 at 22"));
    EXPECT_EQ(label->Text(), "22");
    EXPECT_FALSE(controller.Busy());
}

// The player leaves the screen mid-fly-in: the reward playing and the one waiting are both
// paid in full and their requesters told, at once.
TEST_F(RewardFlyInTest, AScreenThatHidesMidFlyInStillPaysAndTellsEveryRequester) {
    MakeCollector();
    Step();
    request.Invoke(&diamondsItem, {{}, 5, "first"}, Told("first"));
    request.Invoke(&diamondsItem, {{}, 7, "second"}, Told("second"));
    StepFrames(12); // the first burst is in the air
    // Hiding the panel and the coins are separate steps, and each can end part of the fly-in. The
    // checks come after both, with no frame stepped, so payment cannot wait for a later update.
    scene().Find("Panel")->SetActive(false);
    scene().Find("Coins")->SetActive(false);
    EXPECT_EQ(diamonds.Balance(), 22);
    const auto told = [this](const std::string& line) { return std::ranges::count(log, line); };
    // Either payout order is accepted. The first requester may be told at 15, with only its own 5
    // added, or at 22 with both; the second at 17 or 22. The sum must be 1, so being told twice
    // fails as well.
    EXPECT_EQ(told("first told done 1.000000 at 22") + told("first told done 1.000000 at 15"), 1);
    EXPECT_EQ(told("second told done 1.000000 at 22") + told("second told done 1.000000 at 17"), 1);
    EXPECT_EQ(log.size(), 4U) << "one report each";
}

// No collector exists here, so nothing answers the event and RequestCollect has to pay by itself.
// As with an item that has no counter, the report comes before the credit: "at 10", then 13.
TEST_F(RewardFlyInTest, RequestCollectPaysAtOnceWhenNoCollectorServes) {
    AnimatedResourcesCollectorController::RequestCollect(request, diamondsItem, {{}, 3, "daily"},
                                                         Told("daily"));
    EXPECT_THAT(log, ElementsAre("source 10 +3 daily at 10", "daily told done 1.000000 at 13"));
}

class ClaimRewardButtonTest : public RewardFlyInTest {
protected:
    // Without the shower the button gets a null event, which differs from an event nobody listens
    // to. Continue and finish are logged beside the reports, so their order can be compared too.
    ClaimRewardButton& MakeButton(bool withShower) {
        engine::SceneObject& object = scene().CreateObject("Claim");
        object.AddComponent<engine::ui::RectTransform>();
        group = &object.AddComponent<engine::ui::CanvasGroup>();
        ClaimRewardButton::SceneReferences references;
        references.currency = &diamonds;
        references.baseReward = &reward;
        references.animationDiamondsToAward = &toAward;
        references.canvasGroup = group;
        references.adSource = "daily_reward";
        references.onPlayDiamondsAnimation = withShower ? &shower : nullptr;
        references.onAnimationFinishEvent = &finished;
        auto& button = object.AddComponent<ClaimRewardButton>(references);
        button.ContinueEvent().Add([this] { log.push_back("continue"); });
        finished.Subscribe([this] { log.push_back("finished"); });
        return button;
    }

    platform::FakeRemoteConfigService remote;
    IntVariable_Configurable reward{"daily_reward", 6, remote, nullptr};
    IntVariable toAward{"AnimationDiamondsToAward", 0};
    Vector3ActionActionFloatEvent shower;
    SimpleEvent finished;
    engine::ui::CanvasGroup* group = nullptr;
};

// The test plays the coin shower itself: it keeps the two callbacks the button hands over and
// calls them by hand, so it decides when each step and the landing happen.
TEST_F(ClaimRewardButtonTest, AClaimCountsUpThenReportsFinishesAndContinuesAQuarterSecondLater) {
    std::function<void()> done;
    std::function<void(float)> progress;
    shower.Subscribe([&](engine::Vector3, std::function<void()> finish, std::function<void(float)> step) {
        done = std::move(finish);
        progress = std::move(step);
    });
    auto& button = MakeButton(true);
    button.Activated();
    EXPECT_TRUE(group->Interactable());
    button.OnButtonPressed();
    EXPECT_FALSE(group->Interactable());
    EXPECT_EQ(toAward.Value(), 6);
    // Half of 6 on top of the starting 10 gives 13. The lower 0.4 then gives 10 + 2.4, held as 12;
    // adding each step to the balance would have gone past 13.
    progress(0.5f);
    EXPECT_EQ(diamonds.Balance(), 13);
    progress(0.4f); // steps write the balance absolutely, so none ever adds twice
    EXPECT_EQ(diamonds.Balance(), 12);
    done(); // the last step never came: the claim still ends at start + reward
    EXPECT_THAT(log, ElementsAre("source 10 +6 daily_reward at 16", "finished"));
    // After 14 frames nothing new may be logged, and two frames later "continue" must be there,
    // which pins the delay from both sides.
    StepFrames(14);
    EXPECT_EQ(log.size(), 2U);
    StepFrames(2);
    EXPECT_THAT(log, ElementsAre("source 10 +6 daily_reward at 16", "finished", "continue"));
    EXPECT_FALSE(group->Interactable()) << "until its screen shows again";
    button.Activated();
    EXPECT_TRUE(group->Interactable());
}

// With no shower event the button credits 10 + 6 = 16 and continues within the press. Neither a
// source report nor "finished" is logged, unlike a claim with the animation.
TEST_F(ClaimRewardButtonTest, WithoutACoinShowerTheRewardIsCreditedAtOnceWithoutAReport) {
    // The channel is opened and the capture started before the press, since the one expected
    // warning is logged during it. The message names the scene object, so it depends on MakeButton
    // calling it "Claim".
    OpenLogChannels channels{{"Core"}, LogLevel::Warn};
    LogCapture capture;
    auto& button = MakeButton(false);
    button.OnButtonPressed();
    EXPECT_EQ(diamonds.Balance(), 16);
    EXPECT_THAT(log, ElementsAre("continue"));
    const std::vector<LoggedLine> lines = capture.TakeLines();
    ASSERT_EQ(lines.size(), 1U);
    EXPECT_THAT(lines[0].text,
                ::testing::HasSubstr("OnPlayDiamondsAnimation event not assigned on gameobject: Claim"));
}

} // namespace

// With no subscriber both callbacks run within OnCollected; with one, the collected callback waits
// until the coins land. Either way it comes before the final progress of 1.
TEST(UI_RewardDiamondsCollectionTest, DiamondsCollectOnceTheCoinsHaveLandedOrAtOnceWithoutAShower) {
    Vector3ActionActionFloatEvent shower;
    UI_RewardDiamondsCollection collection(shower);
    std::vector<std::string> told;
    const auto collect = [&] {
        collection.OnCollected(
            {1, 2, 0}, [&] { told.push_back("collected"); },
            [&](float progress) { told.push_back("progress " + std::to_string(progress)); });
    };
    collect();
    EXPECT_THAT(told, ElementsAre("collected", "progress 1.000000"));

    told.clear();
    std::function<void()> landed;
    // Passes one step on at once but keeps the landing callback, so the test can look at the state
    // while the coins are still in the air. The y of 2 shows that the position given to
    // OnCollected reaches the shower.
    shower.Subscribe([&](engine::Vector3 from, std::function<void()> done, std::function<void(float)> step) {
        EXPECT_EQ(from.y, 2);
        step(0.5f);
        landed = std::move(done);
    });
    collect();
    EXPECT_THAT(told, ElementsAre("progress 0.500000"));
    landed();
    EXPECT_THAT(told, ElementsAre("progress 0.500000", "collected", "progress 1.000000"));
}
