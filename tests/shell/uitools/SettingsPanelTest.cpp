/*
 * Exercises three pieces of menu UI: the settings panel's switches and page links, a radial image
 * that passes its size to its material, and a tab that changes material with the UI state. The
 * settings panel ties a toggle, a handle position and a boolean variable together between
 * Activated() and Deactivated(). The radial image does its hand-over on being enabled, and the
 * tab's change is looked at a frame after a state is activated.
 */
#include "../ui/UiStateFixture.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/Toggle.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/RadialImage.hpp"
#include "shell/uitools/UIBehaviour_Settings.hpp"
#include "shell/uitools/UIStateBasedSpriteSwapper.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {

using engine::SceneObject;
namespace ui = engine::ui;

class SettingsPanelTest : public shelltest::UiStateFixture {
protected:
    SettingsPanelTest() { scene().CreateObject("Dispatcher").AddComponent<Dispatcher>(); }

    // A null parent puts the object at the root of the scene. The RectTransform is added here,
    // before the callers add graphics or toggles to the object.
    SceneObject& Object(SceneObject* parent, const char* name) {
        SceneObject& object = parent != nullptr ? parent->CreateChild(name) : scene().CreateObject(name);
        object.AddComponent<ui::RectTransform>();
        return object;
    }

    // The two start with opposite values, so a switch that ignored its variable would show up in
    // one of them.
    BoolVariable music{"Music", true};
    BoolVariable sound{"Sound", false};
};

TEST_F(SettingsPanelTest,
       TheSwitchesStartFromTheirVariablesFollowTheirTogglesOnlyWhileActiveAndOpenThePages) {
    SceneObject& panel = Object(nullptr, "Panel");
    auto& musicHandle = *Object(&panel, "Music Handle").GetComponent<ui::RectTransform>();
    auto& soundHandle = *Object(&panel, "Sound Handle").GetComponent<ui::RectTransform>();
    auto& musicToggle = Object(&panel, "Music Toggle").AddComponent<ui::Toggle>();
    auto& soundToggle = Object(&panel, "Sound Toggle").AddComponent<ui::Toggle>();
    auto& version = Object(&panel, "Version").AddComponent<ui::Label>();
    std::vector<std::string> opened;
    auto& settings = panel.AddComponent<UIBehaviour_Settings>(
        UIBehaviour_Settings::Parts{.music = {&musicHandle, &musicToggle, &music},
                                    .sound = {&soundHandle, &soundToggle, &sound},
                                    .applicationVersion = &version,
                                    .version = "1.4.2",
                                    .openUrl =
                                        [&opened](std::string_view url) {
                                            // The view is copied into a string, so the record does
                                            // not depend on how long the caller's text lives.
                                            opened.emplace_back(url);
                                            return true;
                                        },
                                    .contactPageUrl = "https://kestrion.example/contact.html",
                                    .privacyPolicyUrl = ""});

    // Activation copies variable to toggle and handle: music is true, so its toggle is on and its
    // handle at kHandleOn, while sound gets the opposite.
    settings.Activated();
    EXPECT_EQ(version.Text(), "1.4.2");
    EXPECT_TRUE(musicToggle.IsOn());
    EXPECT_FALSE(soundToggle.IsOn());
    EXPECT_FLOAT_EQ(musicHandle.AnchoredPosition().x, UIBehaviour_Settings::kHandleOn.x);
    EXPECT_FLOAT_EQ(soundHandle.AnchoredPosition().x, UIBehaviour_Settings::kHandleOff.x);

    // From here the flow runs the other way, from toggle to variable and handle, and needs no
    // frame step in between.
    soundToggle.SetIsOn(true);
    EXPECT_TRUE(sound.Value());
    EXPECT_FLOAT_EQ(soundHandle.AnchoredPosition().x, UIBehaviour_Settings::kHandleOn.x);

    settings.Deactivated();
    // The toggle itself still changes; only the link to the variable is gone, so music keeps its
    // true.
    musicToggle.SetIsOn(false);
    EXPECT_TRUE(music.Value()) << "no longer listening once deactivated";

    // The link methods are called after deactivation on purpose or not, they do not depend on the
    // panel being active: the contact page still opens.
    settings.SupportClick();
    settings.PrivacyPolicyClick();
    EXPECT_EQ(opened, std::vector<std::string>{"https://kestrion.example/contact.html"})
        << "a page without an address opens nothing";
}

TEST_F(SettingsPanelTest, ARadialImageFillsFromTheTopAndHandsItsSizeToItsMaterial) {
    SceneObject& object = Object(nullptr, "Dial");
    object.GetComponent<ui::RectTransform>()->SetSizeDelta({180, 120});
    auto material = std::make_shared<ui::Material>();
    auto& dial = object.AddComponent<RadialImage>();
    EXPECT_EQ(dial.GetFillMethod(), engine::render::FillMethod::Radial360);
    // Disabled first, so that giving it the material cannot write the size yet; the two steps can
    // then be told apart.
    dial.SetEnabled(false);
    dial.SetMaterial(material);
    EXPECT_FALSE(material->GetFloat(RadialImage::kWidthProperty));
    // Enabling writes the rect's 180 by 120 into the material's width and height properties.
    dial.SetEnabled(true);
    EXPECT_EQ(material->GetFloat(RadialImage::kWidthProperty), 180.0f);
    EXPECT_EQ(material->GetFloat(RadialImage::kHeightProperty), 120.0f);
}

TEST_F(SettingsPanelTest, AStateTabDrawsItsTargetPlainWhileItsStateIsCurrentAndWithTheMaterialOtherwise) {
    SceneObject& tab = Object(nullptr, "Tab");
    auto& icon = tab.AddComponent<ui::Image>();
    // Green differs from red so that multiplying can be told from replacing: a tint that replaced
    // the colour would give 0.5 in both channels.
    icon.SetColor({1, 0.5f, 1, 1});
    auto dimmed = std::make_shared<ui::Material>();
    dimmed->SetTint({0.5f, 0.5f, 0.5f, 1});
    UIStateBasedSpriteSwapper::Motion motion;
    motion.moveTarget = tab.GetComponent<ui::RectTransform>();
    motion.material = dimmed;
    tab.AddComponent<UIStateBasedSpriteSwapper>(mainMenu, nullptr, nullptr, motion);

    mainMenu.Activate();
    Step();
    // While the tab's own state is current the image has no material at all, rather than one with
    // a neutral tint.
    EXPECT_EQ(icon.GetMaterial(), nullptr);
    game.Activate();
    Step();
    EXPECT_EQ(icon.GetMaterial(), dimmed);
    // The material alone does not prove the look, so the draw command is built too: red is 1 × 0.5
    // = 0.5 and green 0.5 × 0.5 = 0.25.
    engine::render::DrawCommand command;
    ui::GraphicContext context;
    ASSERT_TRUE(icon.BuildCommand(context, command));
    EXPECT_FLOAT_EQ(command.color.r, 0.5f) << "the tint multiplies the image's own colour";
    EXPECT_FLOAT_EQ(command.color.g, 0.25f);
    // Going back checks that the material is taken off again, not just left off at the start.
    mainMenu.Activate();
    Step();
    EXPECT_EQ(icon.GetMaterial(), nullptr);
}

} // namespace
