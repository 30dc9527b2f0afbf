/*
 * Checks how the tutorial's text bubble and pointing hand react to their show and hide events. The
 * fixture builds a small canvas and hands the helper the addresses of four events; the bubble and
 * hand tests invoke those events, step frames and read the resulting transforms, while the picture
 * test calls a text container directly. Values read straight after an event, with no frame
 * stepped, show what happens at once; values read after stepping show the animation.
 */
#include "tutorial/TWTutorialHelper.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/events/EventAsset.hpp"
#include "support/EngineFixture.hpp"
#include "tutorial/ShowTutorialHandEvent.hpp"
#include "tutorial/ShowTutorialHelperEvent.hpp"
#include "tutorial/TWTutorialTextContainer.hpp"
#include "tutorial/TWTutorialTextPanel.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace ui = engine::ui;

// Only the four axis directions have a pose of their own, and only left mirrors: {-1, 0} at size 2
// gives rotation 90 and scale {-2, 2, 2}. Other directions fall back to 90 unmirrored, as the
// diagonal shows. The last two cases bound the tolerance of the match: a y of 1.000001 still
// counts as up, 1.001 no longer does.
TEST(TWTutorialHelperTest, TheHandTurnsAndMirrorsTowardsItsDirection) {
    struct Case {
        engine::Vector2 direction;
        float rotation;
        float scaleX;
    };
    const std::vector<Case> cases{
        {{0, 1}, 0, 2},        {{0, -1}, 180, 2},      {{1, 0}, -90, 2},     {{-1, 0}, 90, -2},
        {{0.7f, 0.7f}, 90, 2}, {{0, 1.000001f}, 0, 2}, {{0, 1.001f}, 90, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.direction.x) + ", " + std::to_string(c.direction.y));
        EXPECT_EQ(TWTutorialHelper::HandRotation(c.direction), c.rotation);
        EXPECT_EQ(TWTutorialHelper::HandScale(c.direction, 2), (engine::Vector3{c.scaleX, 2, 2}));
    }
}

// Holds the events, the scene's transforms and the two bubble faces, so that a test can trigger
// the helper and then look at what it moved.
class TWTutorialHelperFixture : public testsupport::EngineFixture {
protected:
    // Built from the inside out: the panel takes both faces by reference, and the helper takes the
    // panel and the transforms, so each must exist before the component that receives it.
    void SetUp() override {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<ui::RectTransform>();
        canvas.AddComponent<ui::Canvas>();
        engine::SceneObject& defaultPosition = canvas.CreateChild("Default");
        defaultRect = &defaultPosition.AddComponent<ui::RectTransform>();
        defaultRect->SetAnchoredPosition({0, -500});
        engine::SceneObject& bubble = canvas.CreateChild("Bubble");
        bubbleRect = &bubble.AddComponent<ui::RectTransform>();
        first = &AddContainer(bubble, "One");
        second = &AddContainer(bubble, "Two");
        panel = &bubble.AddComponent<TWTutorialTextPanel>(*first, *second, 0.25f);
        engine::SceneObject& target = canvas.CreateChild("Target");
        targetRect = &target.AddComponent<ui::RectTransform>();
        targetRect->SetAnchoredPosition({100, 200});
        handRect = &canvas.CreateChild("Hand").AddComponent<ui::RectTransform>();
        canvas.AddComponent<TWTutorialHelper>(TWTutorialHelper::References{
            &showHelper, &hideHelper, &showHand, &hideHand, panel, bubbleRect, defaultRect, handRect});
    }

    // Starts a face at scale 0, as a hidden one is. The call order fixes the indices in texts and
    // logos: "One" gets 0 and "Two" gets 1, which the tests rely on.
    TWTutorialTextContainer& AddContainer(engine::SceneObject& bubble, const std::string& name) {
        engine::SceneObject& face = bubble.CreateChild(name);
        face.AddComponent<ui::RectTransform>().SetLocalScale({0, 0, 0});
        ui::Label& text = face.CreateChild("Text").AddComponent<ui::Label>();
        texts.push_back(&text);
        logos.push_back(&face.CreateChild("Logo").AddComponent<ui::Image>());
        return face.AddComponent<TWTutorialTextContainer>(std::vector<ui::Label*>{&text}, logos.back());
    }
    static float ScaleOf(const TWTutorialTextContainer& container) {
        return ui::RectTransform::Of(container.Owner())->LocalScale().x;
    }
    // Adding 0.5 rounds to the nearest whole frame; plain truncation could lose a frame when the
    // division lands just below a whole number.
    void StepFor(double seconds) { StepFrames(static_cast<int>(seconds / kFrame + 0.5)); }

    ShowTutorialHelperEvent showHelper;
    SimpleEvent hideHelper;
    ShowTutorialHandEvent showHand;
    SimpleEvent hideHand;
    ui::RectTransform* defaultRect = nullptr;
    ui::RectTransform* bubbleRect = nullptr;
    ui::RectTransform* targetRect = nullptr;
    ui::RectTransform* handRect = nullptr;
    TWTutorialTextContainer* first = nullptr;
    TWTutorialTextContainer* second = nullptr;
    TWTutorialTextPanel* panel = nullptr;
    std::vector<ui::Label*> texts;
    std::vector<ui::Image*> logos;
};

// Three texts in a row: the faces 1, 2, 1 take them, each growing from 0 as the other vanishes.
TEST_F(TWTutorialHelperFixture, TheBubblesFacesTakeTurnsAndHidingReturnsItToItsPlace) {
    showHelper.Invoke("one", {300, 400, 0}, 1.5f);
    EXPECT_EQ(bubbleRect->Position(), (engine::Vector2{300, 400}));
    EXPECT_EQ(bubbleRect->LocalScale(), (engine::Vector3{1.5f, 1.5f, 1.5f}));
    for (const auto& [text, face] :
         std::vector<std::pair<std::string, int>>{{"one", 1}, {"two", 2}, {"three", 1}}) {
        // "one" is already showing from the call above the loop. Showing it again would pass the
        // turn to face 2 and shift every expected face after it.
        if (text != "one") {
            showHelper.Invoke(text, {300, 400, 0}, 1.5f);
        }
        SCOPED_TRACE(text);
        EXPECT_EQ(panel->ActiveContainer(), face);
        TWTutorialTextContainer& shown = face == 1 ? *first : *second;
        TWTutorialTextContainer& other = face == 1 ? *second : *first;
        // Faces count from 1 but texts from 0, so face 1 reads texts[0] and face 2 reads texts[1].
        EXPECT_EQ(texts[face == 1 ? 0 : 1]->Text(), text);
        EXPECT_EQ(ScaleOf(other), 0) << "the other vanishes at once";
        // The two looks, at 0.1 s and 0.3 s, lie on either side of the 0.25 given to the panel:
        // the face is still growing at the first and at full size by the second.
        StepFor(0.1);
        EXPECT_GT(ScaleOf(shown), 0);
        EXPECT_LT(ScaleOf(shown), 1);
        StepFor(0.2);
        EXPECT_EQ(ScaleOf(shown), 1);
    }
    EXPECT_FALSE(logos[0]->Enabled()) << "a bubble's text has no picture";

    // Face 1 stands at scale 1 after "three", so a scale of 0 with no frame stepped shows that
    // hiding does not animate.
    hideHelper.Invoke();
    EXPECT_EQ(ScaleOf(*first), 0);
    EXPECT_EQ(bubbleRect->Position(), defaultRect->Position());
    EXPECT_EQ(bubbleRect->LocalScale(), (engine::Vector3{0, 0, 0}));
}

TEST_F(TWTutorialHelperFixture, ATextWithAPictureClearsIt) {
    first->SetData("look", std::make_shared<engine::render::Sprite>());
    EXPECT_EQ(texts[0]->Text(), "look\n\n\n\n");
    EXPECT_TRUE(logos[0]->Enabled());
    // Reusing the same container shows that neither the four line breaks nor the enabled picture
    // carries over from the text before.
    first->SetData("plain", nullptr);
    EXPECT_EQ(texts[0]->Text(), "plain");
    EXPECT_FALSE(logos[0]->Enabled());
}

// The hand moves 40 units against its direction and back, 0.75 s each way, until hidden;
// showing it again starts over from the new place instead of fighting the old move.
TEST_F(TWTutorialHelperFixture, TheHandSwingsAlongItsDirectionUntilHiddenAndAReShowStartsOver) {
    showHand.Invoke({targetRect}, {10, 20}, {0, 1}, 1);
    // Taken before any frame runs, so it is the resting point that both halves of the swing are
    // measured from.
    const engine::Vector3 start = handRect->LocalPosition();
    EXPECT_EQ(handRect->Position(),
              (engine::Vector2{targetRect->Position().x + 10, targetRect->Position().y + 20}));
    EXPECT_EQ(handRect->LocalEulerAngles().z, 0);
    // Direction {0, 1} is up, so the swing goes down first: after 0.75 s the hand is 40 below its
    // start. The tolerance of 1 absorbs the frame by which the tween starts late.
    StepFor(0.75);
    EXPECT_NEAR(handRect->LocalPosition().y, start.y - 40, 1.0f)
        << "a tween moves from the frame after it is made";
    StepFor(0.75);
    EXPECT_NEAR(handRect->LocalPosition().y, start.y, 1.0f) << "and back";

    // Shown again without hiding first, which is what would leave two moves running. Left is the
    // mirrored direction, hence the scale of -1 in x, and moving against it takes the hand to x +
    // 40.
    showHand.Invoke({targetRect}, {0, 0}, {-1, 0}, 1);
    const engine::Vector3 again = handRect->LocalPosition();
    EXPECT_EQ(handRect->LocalScale(), (engine::Vector3{-1, 1, 1}));
    StepFor(0.75);
    EXPECT_NEAR(handRect->LocalPosition().x, again.x + 40, 1.0f) << "to the right";
    // After another 0.75 s the first move would be at its far end, 40 lower, well outside the 0.5
    // allowed here.
    EXPECT_NEAR(handRect->LocalPosition().y, again.y, 0.5f) << "the first move is gone";

    // The hand is hidden at the far end of its swing, where a move still running would carry it
    // back within the next 0.3 s. The position is read after the hide, so the test only asks that
    // it then stays put.
    hideHand.Invoke();
    const engine::Vector3 hidden = handRect->LocalPosition();
    StepFor(0.3);
    EXPECT_EQ(handRect->LocalPosition(), hidden);
    EXPECT_EQ(handRect->LocalScale(), (engine::Vector3{0, 0, 0}));
}

} // namespace
