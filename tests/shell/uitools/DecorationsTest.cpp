/*
 * Runs small visual effects on stepped time and compares colour, position and rotation with values
 * worked out from their settings. Objects are built under a canvas made for the test, given one
 * effect, and then moved on with StepFor. Ranges with equal ends turn random picks into known
 * values; where a range stays open, the check allows its full width.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/uitools/MoveAndReset.hpp"
#include "shell/uitools/Rotate.hpp"
#include "shell/uitools/ScreenMessage.hpp"
#include "shell/uitools/ShiningStar.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class DecorationsTest : public testsupport::EngineFixture {
protected:
    // Makes a new canvas object on each call, so a test that wants several children under one
    // canvas has to keep the reference.
    engine::SceneObject& Canvas() {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        return canvas;
    }
    // The cast cuts off fractions, so half a frame is added to round to the nearest one. Without
    // it, a quotient just below a whole number would lose a frame.
    void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }
};

TEST_F(DecorationsTest, AScreenMessageRisesFadesInTwoStepsAndGoes) {
    // The fade has two parts. The first 1 - 0.25 = 0.75 seconds take alpha from 1 to 0.6, and the
    // last 0.25 take it to nothing. Meanwhile the label climbs from y 100 by 200 to 300 over the
    // full second.
    ScreenMessage message({.startPosition = {0, 100, 0},
                           .movingSize = 200,
                           .direction = {0, 1, 0},
                           .startAlpha = 1,
                           .endAlpha = 0.6f,
                           .movingTime = 1,
                           .fadePercent = 0.25f,
                           .color = engine::Color::White(),
                           .fontSize = 40});
    engine::SceneObject& holder = Canvas().CreateChild("Messages");
    holder.AddComponent<engine::ui::RectTransform>();
    // The template stays inactive; the label that is shown belongs to a copy. The referencer on
    // the holder ties the message to this place, so it is added before anything is shown.
    engine::SceneObject& pattern = holder.CreateChild("Template", false);
    pattern.AddComponent<engine::ui::RectTransform>();
    pattern.AddComponent<engine::ui::Label>();
    holder.AddComponent<ScreenMessageReferencer>(message);

    engine::ui::Label* shown = message.ShowRedMessage("Not enough diamonds");
    ASSERT_NE(shown, nullptr);
    // The label is destroyed at the end, which leaves the plain pointer dangling. The weak
    // reference can still be asked afterwards and then gives null.
    engine::WeakRef<engine::SceneObject> copy(&shown->Owner());
    EXPECT_EQ(shown->Text(), "Not enough diamonds");
    // Red comes from the call and replaces the white in the settings, while the font size of 40 is
    // kept.
    EXPECT_EQ(shown->GetColor(), (engine::Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(shown->FontSize(), 40.0f);
    StepFor(0.75);
    EXPECT_NEAR(shown->GetColor().a, 0.6f, 0.01f) << "at end alpha after 1 - 0.25 of the time";
    StepFor(0.25);
    EXPECT_NEAR(shown->Owner().GetComponent<engine::ui::RectTransform>()->LocalPosition().y, 300.0f, 0.5f);
    StepFor(0.05);
    EXPECT_EQ(copy.Get(), nullptr) << "gone once faded out";
}

TEST_F(DecorationsTest, TheSpinnerTurnsAtItsSpeedAndTheDrifterStartsOverAtTheTop) {
    engine::SceneObject& canvas = Canvas();
    engine::SceneObject& star = canvas.CreateChild("Star");
    auto& starRect = star.AddComponent<engine::ui::RectTransform>();
    star.AddComponent<Rotate>(90.0f);
    engine::SceneObject& cloud = canvas.CreateChild("Cloud");
    auto& cloudRect = cloud.AddComponent<engine::ui::RectTransform>();
    // Both anchors sit in the parent's lower left corner, so the anchored position counts up from
    // the bottom and y 30 is 30 units above it.
    cloudRect.SetAnchors({0, 0}, {0, 0});
    cloudRect.SetAnchoredPosition({100, 30});
    // Equal ends pin the speed at 60 and the new x at 500. From y 30 the cloud reaches yReset
    // after 0.5 seconds and is put back at y 1000.
    auto& drift = cloud.AddComponent<MoveAndReset>(MoveAndReset::Settings{.direction = {0, -1, 0},
                                                                          .speedRange = {60, 60},
                                                                          .resetXRange = {500, 500},
                                                                          .yReset = 0,
                                                                          .resetY = 1000});
    Step();
    StepFor(0.5);
    // 90 degrees a second for half a second gives 45. The margin of 1.6 degrees is about 0.018
    // seconds of turning, room for a frame more or less.
    EXPECT_NEAR(starRect.LocalEulerAngles().z, 45.0f, 1.6f);
    EXPECT_FLOAT_EQ(drift.Speed(), 60.0f);
    EXPECT_NEAR(cloudRect.Position().y, 1000.0f, 1.0f)
        << "30 units at 60 a second reach the bottom in half a second";
    EXPECT_NEAR(cloudRect.Position().x, 500.0f, 1e-3f);
}

TEST_F(DecorationsTest, AShiningStarTwinklesNearItsPlaceWhileActiveAndStopsWhenNot) {
    engine::SceneObject& star = Canvas().CreateChild("Star");
    auto& rect = star.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchoredPosition({100, 200});
    auto& image = star.AddComponent<engine::ui::Image>();
    star.AddComponent<Rotate>();
    // One round lasts 0.8 seconds: clear until 0.1, fading in until 0.3, full until 0.6, fading
    // out until 0.8. The place is the only random part, up to 10 units either way on both axes.
    auto& shining = star.AddComponent<ShiningStar>(std::vector<engine::render::SpritePtr>{},
                                                   ShiningStar::Ranges{.startDelay = {0.1f, 0.1f},
                                                                       .fadeInDuration = {0.2f, 0.2f},
                                                                       .shineDuration = {0.3f, 0.3f},
                                                                       .fadeOutDuration = {0.2f, 0.2f},
                                                                       .rotateSpeed = {90, 90},
                                                                       .pixelsRange = {-10, 10}});
    Step();
    // Called by hand, since no UI behaviour in this scene would do it.
    shining.Activated();
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f);
    EXPECT_NEAR(rect.AnchoredPosition().x, 100.0f, 10.0f);
    EXPECT_NEAR(rect.AnchoredPosition().y, 200.0f, 10.0f);
    StepFor(0.45);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1.0f) << "shining after the delay and the fade in";
    // The total is now 0.82 seconds, just past the fade out and inside the next round's start
    // delay of 0.1, so alpha is 0.
    StepFor(0.37);
    EXPECT_FLOAT_EQ(image.GetColor().a, 0.0f) << "faded out and waiting to start over";
    shining.Deactivated();
    const float alpha = image.GetColor().a;
    // Longer than a full round. Had the star kept running, it would be about 0.22 seconds into a
    // later round by now, with alpha near 0.6.
    StepFor(1.0);
    EXPECT_FLOAT_EQ(image.GetColor().a, alpha) << "nothing moves once deactivated";
    // Deactivating the star also switches off the separate Rotate component on the same object.
    EXPECT_FALSE(star.GetComponent<Rotate>()->Enabled());
}

} // namespace
