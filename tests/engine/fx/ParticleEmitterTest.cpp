/*
 * Checks when particles are born, counted, removed and drawn. An emitter is filled either by Play,
 * which follows the bursts and rate in its settings, or by Emit, which adds a given number
 * directly. Steps then age and move the particles, and AppendTo turns the live ones into image
 * commands. The expected values follow from frames of 1/60 s and from the change from canvas units
 * to screen pixels.
 */
#include "engine/fx/ParticleEmitter.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

#include <vector>

namespace {

using engine::Rect;
using engine::Vector2;
using engine::fx::ParticleEmitter;
using engine::fx::ParticleSettings;

class ParticleEmitterTest : public testsupport::EngineFixture {
protected:
    ParticleEmitterTest() { Step(); }

    ParticleEmitter& MakeEmitter(ParticleSettings settings) {
        auto& emitter = scene().CreateObject("particles").AddComponent<ParticleEmitter>(std::move(settings));
        emitter.SetPosition({100, 100});
        return emitter;
    }
};

TEST_F(ParticleEmitterTest, BurstsComeOutOnTheFirstUpdateAndParticlesExpireAfterTheirLifetime) {
    ParticleSettings settings;
    settings.bursts = {{0.0f, 20}, {0.25f, 5}};
    settings.lifetime = {0.5f, 0.5f};
    // The two bursts ask for 25 particles, so the cap lets only 2 of the second 5 through.
    settings.maxParticles = 22;
    auto& emitter = MakeEmitter(settings);
    emitter.Play();
    EXPECT_EQ(emitter.ParticleCount(), 0);
    Step();
    EXPECT_EQ(emitter.ParticleCount(), 20);
    StepFrames(15);
    EXPECT_EQ(emitter.ParticleCount(), 22); // the second burst, capped
    StepFrames(14);
    EXPECT_EQ(emitter.ParticleCount(), 22);
    Step(); // 0.5 s after the first burst
    // The first 20 expire together and leave the 2 of the second burst, which were born 15 frames
    // later and so last 15 frames longer.
    EXPECT_EQ(emitter.ParticleCount(), 2);
    StepFrames(60);
    EXPECT_EQ(emitter.ParticleCount(), 0);
    EXPECT_FALSE(emitter.IsAlive()); // one cycle, not looping
}

TEST_F(ParticleEmitterTest, RateOverTimeEmitsEvenlyUntilTheCycleEnds) {
    ParticleSettings settings;
    settings.rateOverTime = 30.0f;
    // The 5 s lifetime outlasts the test, so no particle expires and the count equals the number
    // emitted.
    settings.lifetime = {5.0f, 5.0f};
    auto& emitter = MakeEmitter(settings);
    emitter.Play();
    StepFrames(30);
    EXPECT_NEAR(emitter.ParticleCount(), 15, 1);
    StepFrames(60);
    // By now 1.5 s have passed, which at 30 a second would make 45. The count stops near 30
    // because the cycle ends after one second, and the living particles do not keep the emitter
    // playing.
    EXPECT_NEAR(emitter.ParticleCount(), 30, 1);
    EXPECT_FALSE(emitter.IsPlaying());
}

TEST_F(ParticleEmitterTest, EveryParticleThatReachesTheTargetIsAnnouncedOnceAndLeaves) {
    ParticleSettings settings;
    settings.lifetime = {3.0f, 3.0f};
    settings.startSpeed = {50.0f, 150.0f};
    settings.spread = 180.0f;
    // Start speed alone carries a particle at most 150 units in the 60 frames, while the nearest
    // corner of the rect is about 566 away. The attraction has to bring them in, and delay plus
    // duration make 0.6 s.
    settings.attractDelay = 0.1f;
    settings.attractDuration = 0.5f;
    auto& emitter = MakeEmitter(settings);
    emitter.SetCollisionRect(Rect{500, 500, 40, 40});
    std::vector<int> liveAtHit;
    emitter.ParticleCollided().Add([&](Vector2 at) {
        EXPECT_TRUE((Rect{500, 500, 40, 40}).Contains(at));
        liveAtHit.push_back(emitter.ParticleCount());
    });
    emitter.Emit(12);
    StepFrames(60);
    ASSERT_EQ(liveAtHit.size(), 12u);
    for (std::size_t i = 0; i < liveAtHit.size(); ++i) {
        // A particle is removed before its hit is announced, so a listener sees 11 left at the
        // first of 12 hits and 0 at the last.
        EXPECT_EQ(liveAtHit[i], 11 - static_cast<int>(i)); // the hit one no longer counts
    }
    EXPECT_EQ(emitter.ParticleCount(), 0);
}

TEST_F(ParticleEmitterTest, DrawsOneImagePerParticleInScreenPixels) {
    ParticleSettings settings;
    settings.startSpeed = {0.0f, 0.0f};
    settings.startSize = {10.0f, 10.0f};
    settings.startColor = engine::Color::White();
    settings.endColor = engine::Color::Clear();
    settings.lifetime = {1.0f, 1.0f};
    auto& emitter = MakeEmitter(settings);
    emitter.Emit(3);
    StepFrames(30);
    engine::render::DrawList list;
    // The arguments are the scale and the screen height: 100 × 2 = 200 across and 1000 - 200 = 800
    // down. The size of 10 becomes 20, so the corner lies 10 pixels before the centre. After half
    // of the 1 s lifetime the alpha is halfway from 1 to 0.
    emitter.AppendTo(list, 2.0f, 1000.0f);
    ASSERT_EQ(list.Commands().size(), 3u);
    const auto& command = list.Commands()[0];
    EXPECT_EQ(command.kind, engine::render::DrawCommand::Kind::Image);
    EXPECT_NEAR(command.rect.x, 190.0f, 1e-3f); // centre (200, 800): canvas y up, screen y down
    EXPECT_NEAR(command.rect.y, 790.0f, 1e-3f);
    EXPECT_NEAR(command.rect.width, 20.0f, 1e-3f);
    EXPECT_NEAR(command.color.a, 0.5f, 1e-3f);
    ASSERT_TRUE(command.sprite);
}

TEST_F(ParticleEmitterTest, OnACanvasParticlesAreBornAtTheRectPivotAndDrawnOnTheCurrentScreen) {
    engine::Screen::Set(540, 960); // half the reference resolution
    auto& canvas = scene().CreateObject("canvas");
    canvas.AddComponent<engine::ui::RectTransform>();
    canvas.AddComponent<engine::ui::Canvas>();
    auto& holder = canvas.CreateChild("coins");
    auto& rect = holder.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetAnchoredPosition({100, 200});
    ParticleSettings settings;
    settings.startSpeed = {0.0f, 0.0f};
    settings.startSize = {10.0f, 10.0f};
    auto& emitter = holder.AddComponent<ParticleEmitter>(settings);
    emitter.Emit(1);
    engine::render::DrawList list;
    emitter.AppendTo(list);
    // The screen size is global, so it is put back before the first assertion that could leave the
    // test early.
    engine::Screen::Set(1080, 1920);
    ASSERT_EQ(list.Commands().size(), 1u);
    // At scale 0.5 the pivot (100, 200) lies at (50, 100) from the bottom left, which is (50, 860)
    // from the top. A size of 5 then puts the corner at (47.5, 857.5). These values are exact in
    // float, so plain equality works.
    EXPECT_EQ(list.Commands()[0].rect, (Rect{47.5f, 857.5f, 5.0f, 5.0f}));
}

} // namespace
