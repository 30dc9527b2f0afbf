/*
 * Builds the popups' object trees in code and wires them to the state and events reached through
 * GameRoot. Small helpers come first: AddPopupFrame makes the canvas, dim and panel, and the
 * others put texts, buttons and back-key handling on that panel. AddQueuedPopup composes them into
 * a layout that BuildLevelUpPopup extends, while BuildGenericPopup fills a frame directly. Each
 * popup behaviour joins its canvas object after the children, because its settings take pointers
 * to them. ShowMessage builds nothing and only raises the event that the generic popup was given.
 */
#include "app/PopupViews.hpp"

#include "app/GameRoot.hpp"
#include "app/MedalViews.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/LevelProgressPopup.hpp"
#include "progression/UI_MedalView.hpp"
#include "shell/ui/BackButtonObject.hpp"
#include "shell/ui/UIBehaviour_GenericPopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Analytics::AnalyticsBridge;
using Kestrion::Tallyworks::UI::LevelProgressPopup;
using Kestrion::Tallyworks::UI::UI_MedalView;
namespace ui = engine::ui;

// End-of-move popups cover the game screen; the generic popup covers them too.
constexpr int kQueuedPopupSortingOrder = 10;
constexpr int kGenericPopupSortingOrder = 20;

constexpr engine::Color kDim{0, 0, 0, 0.62f};
constexpr engine::Color kPanelColor{44 / 255.0f, 52 / 255.0f, 92 / 255.0f, 1};
constexpr float kPanelCornerRadius = 36;
// Texts keep this far from the panel's sides.
constexpr float kPanelTextMargin = 30;

// The queued popups: a title, a line under it, what they are about in a spotlight, and a
// button.
constexpr engine::Vector2 kQueuedPanelSize{560, 640};
constexpr float kSubjectEdge = 190;
// Subject and discs share this distance, which keeps them concentric: a 190 subject in a 300
// spotlight leaves 55 on each side.
constexpr float kSubjectFromTop = 320;
constexpr float kSpotlightEdge = 300;
constexpr engine::Color kSpotlightColor{60 / 255.0f, 71 / 255.0f, 124 / 255.0f, 1};
constexpr engine::Color kHaloColor{ui_parts::kGold.r, ui_parts::kGold.g, ui_parts::kGold.b, 0.6f};
constexpr float kHaloThickness = 0.05f;
constexpr TextSlot kQueuedTitle{50, 80, 70};
constexpr TextSlot kQueuedText{30, 140, 44};
constexpr engine::Vector2 kQueuedButtonSize{300, 100};
constexpr float kQueuedButtonFromTop = 550;
// The level-up popup's medal before the one just earned, smaller, left of the spotlight.
constexpr float kPreviousMedalEdge = 110;
// An offset from the panel's centre line. Half the medal's edge is 55, so it spans -260 to -150
// and ends exactly where the 300-wide spotlight begins; enlarging either one makes them overlap.
constexpr float kPreviousMedalX = -205;

constexpr engine::Vector2 kGenericPanelSize{600, 440};
constexpr engine::Vector2 kChoiceButtonSize{220, 92};
constexpr TextSlot kQuestionTitle{46, 70, 64};
constexpr TextSlot kQuestionText{32, 180, 120};
constexpr float kAnswersFromTop = 350;
// Two answers take 220 + 28 + 220 = 468 of the row's 540. A third would need 716, more than the
// row has.
constexpr float kAnswerSpacing = 28;
constexpr float kCloseButtonEdge = 56;
// The cross's centre, in from the panel's top right corner on both axes.
constexpr float kCloseButtonInset = 40;

} // namespace

// Returns the canvas object, where the popup behaviour goes, and the panel, where the contents go.
// The panel gets an explicit size because AddPanelText later reads it back.
PopupFrame AddPopupFrame(engine::Scene& scene, std::string name, int sortingOrder,
                         engine::Vector2 panelSize) {
    SceneObject& canvas = ui_parts::AddCanvas(scene, std::move(name), sortingOrder).Owner();
    SceneObject& content = ui_parts::AddContent(canvas);
    // Created before the panel so that the panel is drawn over it.
    SceneObject& dim = content.CreateChild("Dim");
    ui_parts::Stretched(dim);
    dim.AddComponent<ui::Image>().SetColor(kDim);
    SceneObject& panel = content.CreateChild("Panel");
    auto& rect = panel.AddComponent<ui::RectTransform>();
    rect.SetSizeDelta(panelSize);
    auto& image = panel.AddComponent<ui::Image>();
    image.SetSprite(ui_parts::RoundedRect(kPanelCornerRadius));
    image.SetColor(kPanelColor);
    return {canvas, panel};
}

// The panel must already have a RectTransform with its size set, as AddPopupFrame leaves it. The
// text width follows from that size: a 560-wide panel gives 560 - 2 * 30 = 500.
ui::Label& AddPanelText(SceneObject& panel, std::string name, TextSlot slot) {
    const float width = panel.GetComponent<ui::RectTransform>()->SizeDelta().x - 2 * kPanelTextMargin;
    ui::Label& label =
        ui_parts::AddLabelAt(panel, std::move(name), slot.size, {width, slot.height}, slot.fromTop);
    // Long translations shrink instead of spilling out of the slot, down to half the slot's size:
    // 50 may go down to 25.
    label.SetAutoSize(true);
    label.SetFontSizeRange(slot.size / 2, slot.size);
    return label;
}

ui::Label& AddPanelTitle(SceneObject& panel, TextSlot slot) {
    ui::Label& title = AddPanelText(panel, "Title", slot);
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    return title;
}

// For titles fixed when the popup is built. A title that changes with each showing has to be set
// by the popup itself, as on the generic popup.
ui::Label& AddPanelTitle(SceneObject& panel, TextSlot slot, GameRoot& root, std::string key) {
    ui::Label& title = AddPanelTitle(panel, slot);
    ui_parts::Localize(title, root.Localization(), std::move(key), TextCase::UPPERCASE);
    return title;
}

// The settings hold pointers to the state and to the shell's shared transition, so both must
// outlive the popup that receives them.
UIBehaviourSettings PopupSettings(GameRoot& root, UIStateBase& state) {
    UIBehaviourSettings settings;
    settings.uiSystem = root.Ui();
    settings.activeStates = {&state};
    settings.transition = &root.Shell().popupTransition;
    return settings;
}

// Without a back button system the button is left as it is and still works by clicking.
void AnswerBackKey(SceneObject& button, GameRoot& root) {
    if (BackButtonSystem* backButtons = root.BackButtons()) {
        button.AddComponent<BackButtonObject>(*backButtons);
    }
}

void AddCloseCross(SceneObject& panel, GameRoot& root, std::function<void()> onClick) {
    ui_parts::ButtonParts close =
        ui_parts::AddButton(panel, "Close Button", {kCloseButtonEdge, kCloseButtonEdge}, 0, kPanelColor);
    auto& closeRect = *ui::RectTransform::Of(close.object);
    // AddButton placed the button by a distance from the top, here a dummy 0. Anchoring both
    // corners to {1, 1} ties it to the panel's top right instead, so the negative offsets below
    // move it inwards. With a 56 edge and an inset of 40, 40 - 28 = 12 stays free to each side.
    closeRect.SetAnchors({1, 1}, {1, 1});
    closeRect.SetAnchoredPosition({-kCloseButtonInset, -kCloseButtonInset});
    close.caption.SetText("\u2715");
    close.button.OnClick().Add(std::move(onClick));
    AnswerBackKey(close.object, root);
}

namespace {

// A disc or ring round a queued popup's subject.
void AddDisc(SceneObject& panel, std::string name, engine::render::Sprite::Kind kind, engine::Color color) {
    SceneObject& disc = panel.CreateChild(std::move(name));
    ui_parts::Centred(disc, {kSpotlightEdge, kSpotlightEdge}, kSubjectFromTop);
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = kind;
    sprite->thickness = kHaloThickness;
    auto& image = disc.AddComponent<ui::Image>();
    image.SetSprite(std::move(sprite));
    image.SetColor(color);
    // The discs are decoration and must not take pointer hits.
    image.SetRaycastTarget(false);
}

} // namespace

// The returned text label is still empty and the subject has no content; the caller supplies both.
// The title and button caption are bound to their localization keys here.
QueuedPopupParts AddQueuedPopup(engine::Scene& scene, GameRoot& root, std::string name, std::string titleKey,
                                std::string buttonName, std::string buttonKey) {
    PopupFrame frame = AddPopupFrame(scene, std::move(name), kQueuedPopupSortingOrder, kQueuedPanelSize);
    AddPanelTitle(frame.panel, kQueuedTitle, root, std::move(titleKey));
    ui::Label& text = AddPanelText(frame.panel, "Text", kQueuedText);

    AddDisc(frame.panel, "Spotlight", engine::render::Sprite::Kind::Circle, kSpotlightColor);
    AddDisc(frame.panel, "Halo", engine::render::Sprite::Kind::Ring, kHaloColor);
    SceneObject& subject = frame.panel.CreateChild("Subject");
    ui_parts::Centred(subject, {kSubjectEdge, kSubjectEdge}, kSubjectFromTop);

    ui_parts::ButtonParts button = ui_parts::AddButton(frame.panel, std::move(buttonName), kQueuedButtonSize,
                                                       kQueuedButtonFromTop, ui_parts::kGreen);
    ui_parts::Localize(button.caption, root.Localization(), std::move(buttonKey), TextCase::UPPERCASE);
    // The pointer is read once, now, and copied into the click handler, so root must already have
    // its UI system and that system must outlive the popup.
    UISystem* system = root.Ui();
    button.button.OnClick().Add([system] { system->OnBack(); });
    AnswerBackKey(button.object, root);
    return {frame.canvas, text, subject};
}

namespace {

// One answer of a generic popup; the popup gives it its text and action.
engine::Prefab ChoiceButton() {
    // The function runs for each instance made from the prefab. It captures nothing, so the prefab
    // stays usable after BuildGenericPopup has returned.
    return engine::Prefab{"Choice", [](SceneObject& object) {
                              object.AddComponent<ui::RectTransform>().SetSizeDelta(kChoiceButtonSize);
                              ui_parts::MakeButton(object, kChoiceButtonSize, ui_parts::kBlue);
                          }};
}

} // namespace

// The medal passed in stays the caller's; the popup gets its address and the subject as the parent
// to show it under. The smaller previous medal is created here and belongs to the popup's own
// tree.
LevelProgressPopup& BuildLevelUpPopup(engine::Scene& scene, GameRoot& root, UI_MedalView& medal) {
    ProgressAssets& progress = root.Progress();
    QueuedPopupParts parts =
        AddQueuedPopup(scene, root, "Level Up Popup", "level_up_title", "Continue Button", "continue");
    // The slot must be the subject's sibling, not its child, to be placed against the panel; the
    // parts don't carry the panel, so it is reached as the subject's parent.
    SceneObject& previousSlot = parts.subject.Parent()->CreateChild("Previous Medal Slot");
    ui::RectTransform& previousRect =
        ui_parts::Centred(previousSlot, {kPreviousMedalEdge, kPreviousMedalEdge}, kSubjectFromTop);
    // Added to the position Centred has just set, since assigning the offset alone would lose the
    // distance from the top.
    previousRect.SetAnchoredPosition(previousRect.AnchoredPosition() + engine::Vector2{kPreviousMedalX, 0});
    UI_MedalView& previous = AddMedalView(previousSlot, progress.medals);
    auto& popup = parts.canvas.AddComponent<LevelProgressPopup>(
        PopupSettings(root, root.Shell().levelUpPopup),
        LevelProgressPopup::Parts{.localizationSystem = root.Localization(),
                                  .currentLevelVariable = &progress.stats.currentLevel,
                                  .onLevelUpInterstitialClosed = &root.AdsDisplay().levelUpInterstitialClosed,
                                  .currentMedalParent = &parts.subject,
                                  .subtitle = &parts.text,
                                  .previousMedal = &previous,
                                  .currentMedal = &medal,
                                  .interstitialDependentObjects = {}});
    // Logged whenever the popup opens, not when the level changes. The bridge is bound by address
    // and must outlive the popup.
    popup.onOpen().Add(engine::Bind<&AnalyticsBridge::LogLevelUp>(&progress.analyticsBridge));
    return popup;
}

// Title, description and answers stay blank here, because they arrive with each raising of the
// PopupOpen event. The popup makes its answers from the ChoiceButton prefab under the Buttons row.
void BuildGenericPopup(engine::Scene& scene, GameRoot& root) {
    ShellAssets& shell = root.Shell();
    PopupFrame frame = AddPopupFrame(scene, "Generic Popup", kGenericPopupSortingOrder, kGenericPanelSize);
    ui::Label& title = AddPanelText(frame.panel, "Title", kQuestionTitle);
    title.SetBold(true);
    ui::Label& description = AddPanelText(frame.panel, "Description", kQuestionText);
    description.SetWordWrapping(true);

    SceneObject& buttons = frame.panel.CreateChild("Buttons");
    // As wide as the panel's texts: 600 - 2 * 30 = 540.
    ui_parts::Centred(buttons, {kGenericPanelSize.x - 2 * kPanelTextMargin, kChoiceButtonSize.y},
                      kAnswersFromTop);
    auto& row = buttons.AddComponent<ui::LayoutGroup>(ui::LayoutGroup::Axis::Horizontal);
    row.SetSpacing(kAnswerSpacing);
    row.SetChildAlignment(engine::render::TextAlign::Center);

    // The corner cross says no.
    AddCloseCross(frame.panel, root, [&root] { root.PopupClose().Invoke(); });

    // The close event given here is the one the corner cross and ShowMessage's button invoke, so
    // both close the popup the same way.
    frame.canvas.AddComponent<UIBehaviour_GenericPopup>(
        PopupSettings(root, shell.genericPopup), GenericPopupSettings{.popupEvent = root.PopupOpen(),
                                                                      .popupCloseEvent = root.PopupClose(),
                                                                      .state = shell.genericPopup,
                                                                      .title = &title,
                                                                      .description = &description,
                                                                      .button = ChoiceButton(),
                                                                      .buttonParent = &buttons,
                                                                      .buttonColors = {}});
}

// BuildGenericPopup must have run first, as its popup is what answers the event. Both strings are
// localization keys, not finished text.
void ShowMessage(GameRoot& root, std::string titleKey, std::string textKey) {
    std::vector<GenericPopupButton> buttons;
    // The action holds root by reference and runs only when the button is pressed, long after this
    // function returns, so root must still exist then.
    buttons.emplace_back(
        "sys_generic_ok", [&root] { root.PopupClose().Invoke(); }, GenericButtonColor::Green);
    root.PopupOpen().Invoke(std::move(titleKey), std::move(textKey), std::move(buttons));
}

} // namespace app
