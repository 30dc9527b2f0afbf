#include "app/TutorialOverlay.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/TutorialHelperView.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIBehaviour.hpp"
#include "tutorial/TutorialButtonHelper.hpp"
#include "tutorial/TutorialController.hpp"

#include <memory>
#include <string>

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::Tutorial::TutorialButtonHelper;
using Kestrion::Tallyworks::Tutorial::TutorialController;
namespace ui = engine::ui;

// Over the game screen, under the end-of-move popups.
constexpr int kTutorialSortingOrder = 5;
constexpr engine::Color kDarkening{0, 0, 0, 0.72f};
// Far enough past the cut-out's edges to cover any screen, even at the cut-out's start scale.
constexpr float kFrameReach = 4000;
constexpr engine::Vector2 kTitleSize{660, 70};
constexpr engine::Vector2 kSubTitleSize{620, 96};
constexpr float kTitleFontSize = 48;
constexpr float kSubTitleFontSize = 32;
constexpr engine::Color kSubTitleColor{0.86f, 0.89f, 1.0f, 1};
// The glyph's fingertip, right of its centre and under its top edge, sits on the point.
constexpr engine::Vector2 kHandSize{120, 140};
constexpr engine::Vector2 kHandFingertipOffset{-18, 30};

ui::Image& AddDarkening(SceneObject& object) {
    auto& image = object.AddComponent<ui::Image>();
    image.SetColor(kDarkening);
    // The darkened screen takes the presses it covers; the cut-out lets them through.
    image.SetRaycastTarget(true);
    return image;
}

// One side of the darkening round the cut-out, hung from an edge of the cut-out.
void AddFrameSide(SceneObject& frame, std::string name, engine::Vector2 anchorMin, engine::Vector2 anchorMax,
                  engine::Vector2 pivot, engine::Vector2 size) {
    SceneObject& side = frame.CreateChild(std::move(name));
    auto& rect = side.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetPivot(pivot);
    rect.SetSizeDelta(size);
    AddDarkening(side);
}

// A step's text, centred across the screen; its local y is that of its bottom edge, so
// that the title stands on the subtitle and the subtitle on the blocks.
ui::Label& AddStepText(SceneObject& space, std::string name, engine::Vector2 size, float fontSize) {
    SceneObject& object = space.CreateChild(std::move(name));
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta(size);
    auto& label = object.AddComponent<ui::Label>();
    label.SetFontSize(fontSize);
    label.SetAutoSize(true);
    label.SetFontSizeRange(fontSize / 2, fontSize);
    label.SetAlignment(engine::render::TextAlign::Center);
    label.SetRaycastTarget(false);
    return label;
}

} // namespace

TutorialController& BuildTutorialOverlay(engine::Scene& scene, GameRoot& root, SceneObject& gameCanvas) {
    TutorialAssets& assets = root.Tutorial();
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Tutorial Canvas", kTutorialSortingOrder).Owner();
    // The space of every part of a step: its origin is the screen's centre.
    SceneObject& content = canvas.CreateChild("Content");
    content.AddComponent<ui::RectTransform>().SetSizeDelta({0, 0});

    SceneObject& maskContainer = content.CreateChild("Mask Container");
    maskContainer.AddComponent<ui::RectTransform>().SetSizeDelta({0, 0});
    auto& maskGroup = maskContainer.AddComponent<ui::CanvasGroup>();
    maskGroup.SetAlpha(0);
    SceneObject& background = maskContainer.CreateChild("Background");
    auto& backgroundRect = background.AddComponent<ui::RectTransform>();
    backgroundRect.SetSizeDelta({2 * kFrameReach, 2 * kFrameReach});
    ui::Image& backgroundImage = AddDarkening(background);
    SceneObject& mask = maskContainer.CreateChild("Mask");
    auto& maskRect = mask.AddComponent<ui::RectTransform>();
    SceneObject& frame = mask.CreateChild("Masked Background");
    ui_parts::Stretched(frame);
    AddFrameSide(frame, "Top", {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {2 * kFrameReach, kFrameReach});
    AddFrameSide(frame, "Bottom", {0.5f, 0}, {0.5f, 0}, {0.5f, 1}, {2 * kFrameReach, kFrameReach});
    AddFrameSide(frame, "Left", {0, 0}, {0, 1}, {1, 0.5f}, {kFrameReach, 0});
    AddFrameSide(frame, "Right", {1, 0}, {1, 1}, {0, 0.5f}, {kFrameReach, 0});

    ui::Label& title = AddStepText(content, "Title", kTitleSize, kTitleFontSize);
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    ui::Label& subTitle = AddStepText(content, "Subtitle", kSubTitleSize, kSubTitleFontSize);
    subTitle.SetColor(kSubTitleColor);

    SceneObject& handContainer = content.CreateChild("Hand Container");
    auto& handRect = handContainer.AddComponent<ui::RectTransform>();
    handRect.SetSizeDelta({0, 0});
    SceneObject& hand = handContainer.CreateChild("Hand");
    auto& handImageRect = hand.AddComponent<ui::RectTransform>();
    handImageRect.SetPivot({0.5f, 1});
    handImageRect.SetSizeDelta(kHandSize);
    handImageRect.SetAnchoredPosition(kHandFingertipOffset);
    ui::Label& handGlyph = AddPointingHand(hand);

    canvas.AddComponent<UIBehaviour>(PopupSettings(root, assets.tutorialState));

    TutorialController::References references;
    references.uiSystem = root.Ui();
    references.localizationSystem = root.Localization();
    references.tutorial = &assets.tutorialSettings;
    references.needsToShowTutorial = &assets.needsToShowTutorial;
    references.tutorialInProgress = &assets.tutorialInProgress;
    references.tutorialState = &assets.tutorialState;
    references.maskContainer = &maskContainer;
    references.maskTransform = &maskRect;
    references.maskContainerCanvasGroup = &maskGroup;
    references.backgroundImage = &backgroundImage;
    references.maskedBackground = &frame;
    references.titleText = &title;
    references.subTitleText = &subTitle;
    references.handContainer = &handRect;
    references.handImage = &handGlyph;
    references.analyticsBridge = &root.Progress().analyticsBridge;
    // The header's way back to the menu would leave the tutorial half played.
    if (SceneObject* home = gameCanvas.Find("Top Elements/Home Button")) {
        auto& button = *home->GetComponent<ui::Button>();
        references.inGameButtons.push_back(&button);
        home->AddComponent<TutorialButtonHelper>(assets.tutorialInProgress, button);
    }
    return scene.CreateObject("Tutorial Controller").AddComponent<TutorialController>(std::move(references));
}

} // namespace app
