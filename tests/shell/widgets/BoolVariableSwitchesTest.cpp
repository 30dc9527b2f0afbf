/*
 * Exercises components that keep a scene object, canvas group, image or rect transform in step
 * with one boolean variable. A case puts its switches on objects separate from their targets,
 * checks what the initial false value produces, then changes the variable, steps the engine and
 * checks again. Switches in one case share the fixture's flag, so a single change drives them
 * together. The image fade is spread over many frames and is also sampled part way.
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/widgets/BoolVariable_CanvasGroupEnabler.hpp"
#include "shell/widgets/BoolVariable_ImageEnabler.hpp"
#include "shell/widgets/BoolVariable_ImageSwapper.hpp"
#include "shell/widgets/BoolVariable_ObjectToggler.hpp"
#include "shell/widgets/BoolVariable_Repositioner.hpp"
#include "shell/widgets/BoolVariable_Rescaler.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>
#include <memory>

namespace {

using engine::Vector3;

class BoolVariableSwitchesTest : public testsupport::EngineFixture {
protected:
    // Runs ahead of the test body, so the dispatcher is in the scene before the first switch is
    // added.
    BoolVariableSwitchesTest() { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    engine::SceneObject& Object(const char* name) {
        engine::SceneObject& object = scene().CreateObject(name);
        object.AddComponent<engine::ui::RectTransform>();
        return object;
    }
    // Allows the switches exactly one frame of 1/60 s to react, so an expectation placed after it
    // also rules out a slow transition.
    void Flip(bool value) {
        flag.SetValue(value);
        Step();
    }

    // Starts false, so expectations ahead of the first change describe the false state. The
    // switches are tied to this member, which outlives them because the base TearDown shuts the
    // engine down first.
    BoolVariable flag{"Flag", false};
};

TEST_F(BoolVariableSwitchesTest, TheObjectTogglerShowsItsObjectWhenTheFlagDiffersFromInvert) {
    engine::SceneObject& plain = Object("Plain");
    engine::SceneObject& inverted = Object("Inverted");
    // Without a third argument invert is off: false equals false, so the object hides. The
    // inverted switch compares false with true and shows its object; after the flip both results
    // swap.
    Object("Switches").AddComponent<BoolVariable_ObjectToggler>(flag, plain);
    Object("Inverted Switch").AddComponent<BoolVariable_ObjectToggler>(flag, inverted, true);
    EXPECT_FALSE(plain.ActiveSelf()) << "applied when enabled";
    EXPECT_TRUE(inverted.ActiveSelf()) << "inverted, a false flag shows the object";
    Flip(true);
    EXPECT_TRUE(plain.ActiveSelf());
    EXPECT_FALSE(inverted.ActiveSelf());
}

TEST_F(BoolVariableSwitchesTest, TheCanvasGroupEnablerSetsOnlyWhatItIsToldToUse) {
    auto& both = Object("Both").AddComponent<engine::ui::CanvasGroup>();
    auto& alphaOnly = Object("Alpha Only").AddComponent<engine::ui::CanvasGroup>();
    Object("Switch A")
        .AddComponent<BoolVariable_CanvasGroupEnabler>(
            flag, both, BoolVariable_CanvasGroupEnabler::Use{.interactable = true, .blocksRaycasts = true});
    // An empty Use leaves both options off, so this switch may drive alpha alone. The group's
    // other two properties must still read true while the flag is false.
    Object("Switch B")
        .AddComponent<BoolVariable_CanvasGroupEnabler>(flag, alphaOnly,
                                                       BoolVariable_CanvasGroupEnabler::Use{});
    EXPECT_FLOAT_EQ(both.Alpha(), 0);
    EXPECT_FALSE(both.Interactable());
    EXPECT_FALSE(both.BlocksRaycasts());
    EXPECT_FLOAT_EQ(alphaOnly.Alpha(), 0);
    EXPECT_TRUE(alphaOnly.Interactable()) << "left alone without the use flags";
    EXPECT_TRUE(alphaOnly.BlocksRaycasts());
    Flip(true);
    EXPECT_FLOAT_EQ(both.Alpha(), 1) << "at once, no fade";
    EXPECT_TRUE(both.Interactable());
    EXPECT_TRUE(both.BlocksRaycasts());
}

TEST_F(BoolVariableSwitchesTest, TheImageEnablerFadesAndTurnsAroundMidFade) {
    auto& image = Object("Image").AddComponent<engine::ui::Image>();
    Object("Switch").AddComponent<BoolVariable_ImageEnabler>(flag, image, true);
    // Thirty frames are half a second, enough for the fade to finish before the flag changes.
    StepFrames(30);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1) << "inverted: a false flag fades in";
    flag.SetValue(true);
    // Eight frames are about 0.13 s. The wide bounds below only establish that the fade out is
    // under way, without tying the test to an exact curve.
    StepFrames(8);
    const float midway = image.GetColor().a;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 0.8f);
    // Changes direction while alpha is still between its ends. Had the fade out kept running,
    // alpha would finish at 0 instead of 1.
    flag.SetValue(false);
    StepFrames(30);
    EXPECT_FLOAT_EQ(image.GetColor().a, 1) << "the second flip wins over the first fade";
}

TEST_F(BoolVariableSwitchesTest, TheSwapperRepositionerAndRescalerFollowTheFlag) {
    // Two separate instances are needed because shared pointers compare by address; equal contents
    // would not make the sprites match.
    auto active = std::make_shared<engine::render::Sprite>();
    auto inactive = std::make_shared<engine::render::Sprite>();
    engine::SceneObject& target = Object("Target");
    auto& image = target.AddComponent<engine::ui::Image>();
    auto& rect = *target.GetComponent<engine::ui::RectTransform>();
    engine::SceneObject& anchoredObject = Object("Anchored");
    auto& anchored = *anchoredObject.GetComponent<engine::ui::RectTransform>();
    Object("Swapper").AddComponent<BoolVariable_ImageSwapper>(flag, image, active, inactive);
    // Default places act on the local position, whereas the second mover sets anchored and is
    // therefore checked through AnchoredPosition.
    Object("Mover").AddComponent<BoolVariable_Repositioner>(flag, rect, BoolVariable_Repositioner::Places{});
    Object("Anchored Mover")
        .AddComponent<BoolVariable_Repositioner>(flag, anchored,
                                                 BoolVariable_Repositioner::Places{.active = {5, 6, 7},
                                                                                   .inactive = {-5, -6, -7},
                                                                                   .anchored = true});
    // Shares its rect with the first mover; one writes position and the other scale, so neither
    // disturbs the other. The scale for true comes first, then the one for false.
    Object("Scaler").AddComponent<BoolVariable_Rescaler>(flag, rect, Vector3{2, 2, 1},
                                                         Vector3{0.5f, 0.5f, 1});

    EXPECT_EQ(image.GetSprite(), inactive);
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, 10000) << "off screen while false, by default";
    EXPECT_FLOAT_EQ(anchored.AnchoredPosition().x, -5);
    EXPECT_FLOAT_EQ(anchored.AnchoredPosition().y, -6);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 0.5f);
    Flip(true);
    EXPECT_EQ(image.GetSprite(), active);
    EXPECT_FLOAT_EQ(rect.LocalPosition().x, 0);
    EXPECT_FLOAT_EQ(rect.LocalPosition().y, 0);
    EXPECT_FLOAT_EQ(anchored.AnchoredPosition().x, 5);
    EXPECT_FLOAT_EQ(rect.LocalScale().x, 2);
}

} // namespace
