#include "framework/resources/UI_CoinsAnimation.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/UI_CoinsParticlesProgress.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "support/EngineFixture.hpp"

#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace {

using ::testing::ElementsAre;

// A shower of coins that never reach their counter (no target): only the end tells
// progress, so what a requester hears at the end shows.
class CoinsAnimationTest : public testsupport::EngineFixture {
protected:
    CoinsAnimationTest() {
        engine::SceneObject& coins = scene().CreateObject("Coins", false);
        engine::fx::ParticleSettings settings;
        settings.lifetime = {5.0f, 5.0f};
        emitter = &coins.AddComponent<engine::fx::ParticleEmitter>(settings);
        auto& progress = coins.AddComponent<UI_CoinsParticlesProgress>(
            UI_CoinsParticlesProgress::SceneReferences{.particleSystem = emitter});
        scene().CreateObject("Shower").AddComponent<UI_CoinsAnimation>(
            UI_CoinsAnimation::SceneReferences{.onPlayCoinsAnimation = &request,
                                               .coinsToAwawrd = &coinsToAward,
                                               .particles = emitter,
                                               .coinsParticlesProgress = &progress,
                                               .duration = 0.5f});
        Step();
    }
    void Ask(const std::string& name, int coins) {
        coinsToAward.SetValue(coins);
        request.Invoke(
            {}, [this, name] { heard.push_back(name + " done"); },
            [this, name](float progress) { heard.push_back(name + " " + std::to_string(progress)); });
    }

    Vector3ActionActionFloatEvent request;
    IntVariable coinsToAward{"AnimationDiamondsToAward", 0};
    engine::fx::ParticleEmitter* emitter = nullptr;
    std::vector<std::string> heard;
};

// Coins still in the air when the shower ends count as arrived; a second shower asked for
// meanwhile plays after the first, with its own coins.
TEST_F(CoinsAnimationTest, OverlappingShowersEachEndAtFullProgressThenComplete) {
    Ask("first", 3);
    Ask("second", 2);
    StepFrames(20); // past the 0.25 s start
    EXPECT_EQ(emitter->ParticleCount(), 3);
    EXPECT_TRUE(heard.empty());
    StepFrames(30);
    EXPECT_THAT(heard, ElementsAre("first 1.000000", "first done"));
    StepFrames(20);
    EXPECT_EQ(emitter->ParticleCount(), 2);
    StepFrames(30);
    EXPECT_THAT(heard, ElementsAre("first 1.000000", "first done", "second 1.000000", "second done"));
    EXPECT_FALSE(emitter->Owner().ActiveSelf());
}

TEST_F(CoinsAnimationTest, AShowerOfNoCoinsCompletesAtOnce) {
    Ask("none", 0);
    EXPECT_THAT(heard, ElementsAre("none 1.000000", "none done"));
}

} // namespace
