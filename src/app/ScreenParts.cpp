/*
 * Builds what the full screens have in common. AddScreen makes the canvas and its content with the
 * backdrop as the first child, the caller adds its own parts, and AddScreenHeader comes last.
 * ScreenSettings and AddClickSound then tie a screen to its state and a button to the menus'
 * sound.
 */
#include "app/ScreenParts.hpp"

#include "app/Branding.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/TextCase.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/widgets/ButtonClick.hpp"

#include <utility>

namespace app {
namespace {

namespace ui = engine::ui;

constexpr float kBackButtonEdge = 64;
constexpr float kBackButtonInset = 20;
constexpr float kBackGlyphSize = 36;
constexpr float kTitleSize = 52;

} // namespace

ScreenParts AddScreen(engine::Scene& scene, std::string name, int sortingOrder) {
    engine::SceneObject& canvas = ui_parts::AddCanvas(scene, std::move(name), sortingOrder).Owner();
    engine::SceneObject& content = ui_parts::AddContent(canvas);
    branding::AddBackdrop(content);
    return {canvas, content};
}

void AddScreenHeader(engine::SceneObject& content, GameRoot& root, std::string titleKey) {
    // The title gives up 4 * 64 = 256 units of the canvas width, which keeps it clear of the back
    // button at the left.
    ui::Label& title = ui_parts::AddLabelAt(
        content, "Title", kTitleSize,
        {ui_parts::kCanvasReference.x - 4 * kBackButtonEdge, kScreenHeaderHeight}, kScreenHeaderHeight / 2);
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    title.SetAutoSize(true);
    title.SetFontSizeRange(kTitleSize / 2, kTitleSize);
    ui_parts::Localize(title, root.Localization(), std::move(titleKey), TextCase::UPPERCASE);

    ui_parts::ButtonParts back =
        ui_parts::AddButton(content, "Back Button", {kBackButtonEdge, kBackButtonEdge},
                            kScreenHeaderHeight / 2, ui_parts::kQuiet);
    auto& rect = *ui::RectTransform::Of(back.object);
    // Anchored to the top left corner, where y grows upwards, hence the minus: the centre lands at
    // 20 + 32 = 52 units from the left edge and 60 below the top.
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetAnchoredPosition({kBackButtonInset + kBackButtonEdge / 2, -kScreenHeaderHeight / 2});
    back.caption.SetText("\u2190");
    // Equal bounds pin the arrow at 36 units, whatever range the button's caption came with.
    back.caption.SetFontSizeRange(kBackGlyphSize, kBackGlyphSize);
    // The click handler keeps this pointer, so the UI system has to live as long as the button.
    UISystem* system = root.Ui();
    back.button.OnClick().Add([system] { system->OnBack_Screen(); });
    AnswerBackKey(back.object, root);
    AddClickSound(back.button, root);
}

UIBehaviourSettings ScreenSettings(GameRoot& root, UIStateBase& state) {
    UIBehaviourSettings settings;
    settings.uiSystem = root.Ui();
    // The settings hold the addresses of the state and of the shell's transition, so both must
    // outlive the screen that uses them.
    settings.activeStates = {&state};
    settings.transition = &root.Shell().screenTransition;
    return settings;
}

void AddClickSound(ui::Button& button, GameRoot& root) {
    button.Owner().AddComponent<ButtonClick>(root.MenuScreens().ButtonClickSound());
}

} // namespace app
