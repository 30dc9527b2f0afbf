/*
 * Drives an onboarding checker with game-start events and frame steps, recording in `shown` each
 * hint it hands over. A hint is due when it is switched on, the level reaches its minimum and its
 * shown flag is still false. The first due hint in list order wins, and the checker itself sets
 * the flag, since the callback here only records.
 */
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/OnboardingItem.hpp"
#include "shell/uitools/OnboardingVariable_Checker.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <vector>

namespace {

// Three hints: the first switched off, the second from level 2, the third from level 1.
class OnboardingTest : public testsupport::EngineFixture {
protected:
    OnboardingTest() {
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        checker.onboardingAction = [this](const OnboardingObject& object) {
            shown.push_back(object.variable);
        };
        checker.Enable();
    }
    // The callback writes to `shown`, which is declared after the checker and so destroyed before
    // it; disabling here happens while both still exist.
    ~OnboardingTest() override { checker.Disable(); }

    OnboardingVariable off{"Onboarding_Off", OnboardingItem{false, 0, "off"}};
    OnboardingVariable shop{"Onboarding_Shop", OnboardingItem{true, 2, "shop"}};
    OnboardingVariable hammer{"Onboarding_Hammer", OnboardingItem{true, 1, "hammer"}};
    BoolVariable offShown{"Onboarding_Off_Shown", false};
    BoolVariable shopShown{"Onboarding_Shop_Shown", false};
    BoolVariable hammerShown{"Onboarding_Hammer_Shown", false};
    IntVariable level{"Level", 2};
    SimpleEvent gameStart;
    OnboardingVariable_Checker checker{
        gameStart, level, {{&off, &offShown}, {&shop, &shopShown}, {&hammer, &hammerShown}}};
    std::vector<OnboardingVariable*> shown;
};

TEST_F(OnboardingTest, EachGameStartShowsTheNextDueHintOnceAFrameLater) {
    gameStart.Invoke();
    Step();
    EXPECT_TRUE(shown.empty()) << "the check itself waits a frame";
    StepFrames(2);
    EXPECT_EQ(shown, (std::vector<OnboardingVariable*>{&shop}));
    EXPECT_TRUE(shopShown.Value());

    // List order decides, not the lowest level: shop (2) came before hammer (1), and only its flag
    // now lets hammer through.
    gameStart.Invoke();
    StepFrames(3);
    EXPECT_EQ(shown, (std::vector<OnboardingVariable*>{&shop, &hammer})) << "a shown hint is skipped";
    gameStart.Invoke();
    StepFrames(3);
    EXPECT_EQ(shown.size(), 2u) << "nothing is left to show";
}

TEST_F(OnboardingTest, TwoGameStartsInOneFrameShowADueHintOnlyOnce) {
    // At level 1 shop's minimum of 2 is not met, which leaves hammer as the one candidate for both
    // checks.
    level.SetValue(1);
    Step();
    gameStart.Invoke();
    gameStart.Invoke();
    StepFrames(4);
    EXPECT_EQ(shown, (std::vector<OnboardingVariable*>{&hammer}));
}

} // namespace
