/*
 * Checks labels that show a variable's value inside a format text. The display writes the label
 * when it is added or enabled, and afterwards follows changes, which the tests look at a frame
 * later. Braces in a plain caption have to be escaped to survive the formatting.
 */
#include "shell/uitools/UIText_VariableDisplay.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class UIText_VariableDisplayTest : public testsupport::EngineFixture {
protected:
    UIText_VariableDisplayTest() { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    engine::ui::Label& MakeLabel() {
        engine::SceneObject& object = scene().CreateObject("Text");
        object.AddComponent<engine::ui::RectTransform>();
        return object.AddComponent<engine::ui::Label>();
    }

    // Members, so that they outlive the scene the displays are torn down with.
    IntVariable level{"Level", 3};
    StringVariable name{"Name", std::string("Ann")};
};

TEST_F(UIText_VariableDisplayTest, ShowsTheValueInItsContextAndFollowsItWhileEnabled) {
    engine::ui::Label& label = MakeLabel();
    auto& display = label.Owner().AddComponent<UIText_VariableDisplay_Int>(level, "Level {0}");
    EXPECT_EQ(label.Text(), "Level 3");
    // The change reaches the label through a frame step, unlike the first text, which is there as
    // soon as the display is added.
    level.SetValue(4);
    Step();
    EXPECT_EQ(label.Text(), "Level 4");
    display.SetEnabled(false);
    level.SetValue(5);
    Step();
    EXPECT_EQ(label.Text(), "Level 4");
    // Enabling rereads the variable at once, so the 5 set in the meantime appears without a step.
    display.SetEnabled(true);
    EXPECT_EQ(label.Text(), "Level 5");
}

TEST_F(UIText_VariableDisplayTest, ACaptionKeepsItsBracesAndABadContextShowsTheBareValue) {
    // Caption doubles each brace and appends the value's slot; formatting "{{x}} {0}" with Ann
    // then gives "{x} Ann".
    EXPECT_EQ(UIText_VariableDisplay_String::Caption("{x} "), "{{x}} {0}");
    engine::ui::Label& captioned = MakeLabel();
    captioned.Owner().AddComponent<UIText_VariableDisplay_String>(
        name, UIText_VariableDisplay_String::Caption("{x} "));
    EXPECT_EQ(captioned.Text(), "{x} Ann");
    engine::ui::Label& broken = MakeLabel();
    // There is just one argument, number 0, so {1} cannot be filled. The whole context is dropped,
    // "Hi" included, and the value remains.
    broken.Owner().AddComponent<UIText_VariableDisplay_String>(name, "Hi {1}");
    EXPECT_EQ(broken.Text(), "Ann");
}

} // namespace
