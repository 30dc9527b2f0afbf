/*
 * Tests two components that switch UI on and off: one compares a level with an unlock level, the
 * other listens to lists of lock and unlock events. The level switch applies the current value on
 * Activated() and follows changes until Deactivated(). Level changes are checked after a frame
 * step, while the events take effect within Invoke().
 */
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/NumberBasedObjectEnabler.hpp"
#include "shell/uitools/UI_ButtonToggler.hpp"
#include "support/EngineFixture.hpp"

#include <gtest/gtest.h>

namespace {

class SwitchesTest : public testsupport::EngineFixture {
protected:
    SwitchesTest() { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    IntVariable level{"Level", 3};
    IntVariable unlock{"UnlockLevel", 5};
    SimpleEvent off;
    SimpleEvent on;
};

TEST_F(SwitchesTest, TheLevelSwitchFollowsTheLevelOnlyWhileActivated) {
    engine::SceneObject& holder = scene().CreateObject("Feature");
    engine::SceneObject& content = holder.CreateChild("Content");
    engine::SceneObject& locked = holder.CreateChild("Locked");
    auto& button = content.AddComponent<engine::ui::Button>();
    auto& enabler = holder.AddComponent<NumberBasedObjectEnabler>(&content, level, unlock, &locked, &button);
    // Level 3 is below the unlock level of 5, so the locked object shows instead of the content
    // and the button cannot be pressed.
    enabler.Activated();
    EXPECT_FALSE(content.ActiveSelf());
    EXPECT_TRUE(locked.ActiveSelf());
    EXPECT_FALSE(button.Interactable());

    // Exactly the unlock level, to pin down that the comparison includes equality.
    level.SetValue(5);
    Step();
    EXPECT_TRUE(content.ActiveSelf()) << "reaching the unlock level unlocks";
    EXPECT_FALSE(locked.ActiveSelf());
    EXPECT_TRUE(button.Interactable());

    enabler.Deactivated();
    // Level 1 would lock the feature again if the enabler were still listening.
    level.SetValue(1);
    Step();
    EXPECT_TRUE(content.ActiveSelf()) << "not followed while deactivated";
}

TEST_F(SwitchesTest, TheButtonTogglerLocksAndUnlocksOnItsEventsWhileEnabled) {
    engine::SceneObject& object = scene().CreateObject("Button");
    auto& button = object.AddComponent<engine::ui::Button>();
    auto& toggler = object.AddComponent<UI_ButtonToggler>(std::vector<SimpleEvent*>{&off},
                                                          std::vector<SimpleEvent*>{&on}, button);
    off.Invoke();
    EXPECT_FALSE(button.Interactable());
    on.Invoke();
    EXPECT_TRUE(button.Interactable());
    // The button was left interactable by the last event, so an ignored `off` is visible as no
    // change.
    toggler.SetEnabled(false);
    off.Invoke();
    EXPECT_TRUE(button.Interactable());
}

} // namespace
