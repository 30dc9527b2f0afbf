/*
 * Builds the popup that darkens the game screen and points at one button with a ring, a hand and a
 * hint. It lays out the pieces under one canvas, tags the hammer button in the game's own canvas
 * as a target, and passes pointers to all of it to UIBehaviour_GenericOnboarding, which works from
 * the shared onboarding assets. The ring alone runs itself: OnboardingRing restarts its fill at
 * each activation. Completion is reported to analytics through a callback, so the behaviour itself
 * needs no knowledge of the bus.
 */
#include "app/OnboardingPopupView.hpp"

#include "analytics/AnalyticsSubsystem.hpp"
#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/ScreenParts.hpp"
#include "app/TutorialHelperView.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/Material.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"
#include "shell/uitools/OnboardingTarget.hpp"
#include "shell/uitools/RadialImage.hpp"
#include "shell/uitools/UIBehaviour_GenericOnboarding.hpp"

#include <memory>
#include <string>
#include <vector>

namespace app {
namespace {

using engine::SceneObject;
namespace ui = engine::ui;

// Over the game screen, the tutorial and the queued popups; the pointed-at button is
// lifted above it.
constexpr int kSortingOrder = 20;
constexpr engine::Color kDarkening{0, 0, 0, 0.7f};
constexpr engine::Vector2 kTextPanelSize{640, 150};
constexpr float kTextFontSize = 34;
constexpr float kTextMargin = 28;
constexpr engine::Color kPanelColor{0.13f, 0.16f, 0.33f, 1};
// The hint stands well above the button, the hand just under it, pointing up and
// nudging at it.
constexpr float kTextOffset = 260;
constexpr float kHandOffset = 110;
constexpr engine::Vector3 kHandMoveOffset{0, 24, 0};
constexpr float kHandMoveDuration = 0.45f;
constexpr engine::Vector2 kHandSize{140, 140};
// The ring round the button, a little wider than it, fills clockwise as the popup opens.
constexpr float kRingMargin = 26;
constexpr float kRingThickness = 0.12f;
constexpr float kRingFillDuration = 0.45f;

// The gold ring that draws the eye to the target as the popup opens.
class OnboardingRing : public UIBehaviour_Component {
public:
    // Keeps a reference, so the ring has to live as long as this component; both sit on the same
    // object.
    explicit OnboardingRing(RadialImage& ring) : _ring(ring) {}

    // Restarts the fill from empty. The old tween is killed first, because one still running from
    // an earlier opening would go on writing the fill amount against the new one.
    void Activated() override {
        UIBehaviour_Component::Activated();
        engine::tween::DOKill(_ring);
        _ring.SetFillAmount(0);
        // SetTarget files the tween under the ring, which is how DOKill finds it at the next
        // opening. SetLink ties it to the ring's lifetime, as both lambdas use this component and
        // must not run after it is gone.
        engine::tween::Tweens::To([this] { return _ring.FillAmount(); },
                                  [this](float amount) { _ring.SetFillAmount(amount); }, 1.0f,
                                  kRingFillDuration)
            .SetTarget(&_ring)
            .SetLink(_ring);
    }

protected:
    // The tween drives the ring, so no per-frame update is asked for.
    unsigned Updates() const override { return kNoUpdates; }

private:
    RadialImage& _ring;
};

} // namespace

// The game canvas must already hold its power-up bar when this runs, as the hammer is looked up
// once, here. Children are created from back to front: the dim, the touch area with its ring, the
// hand, then the hint's panel.
void BuildOnboardingPopup(engine::Scene& scene, GameRoot& root, SceneObject& gameCanvas) {
    UiKitAssets& assets = root.UiKit();
    SceneObject& canvas = ui_parts::AddCanvas(scene, "Onboarding Popup", kSortingOrder).Owner();
    SceneObject& content = ui_parts::AddContent(canvas);
    SceneObject& dim = content.CreateChild("Dim");
    ui_parts::Stretched(dim);
    dim.AddComponent<ui::Image>().SetColor(kDarkening);

    SceneObject& area = content.CreateChild("Touch Area");
    area.AddComponent<ui::RectTransform>();
    // Fully transparent, yet needed: it is the surface that catches the press for the button.
    area.AddComponent<ui::Image>().SetColor({0, 0, 0, 0});
    auto& button = area.AddComponent<ui::Button>();
    AddClickSound(button, root);
    SceneObject& ringObject = area.CreateChild("Ring");
    auto& ringRect = ui_parts::Stretched(ringObject);
    // Stretched over the touch area and then pushed out by 26 on each side, so the ring follows
    // whatever size the area takes: an area 100 wide gets a ring 152 wide.
    ringRect.SetOffsetMin({-kRingMargin, -kRingMargin});
    ringRect.SetOffsetMax({kRingMargin, kRingMargin});
    auto& ring = ringObject.AddComponent<RadialImage>();
    auto sprite = std::make_shared<engine::render::Sprite>();
    sprite->kind = engine::render::Sprite::Kind::Ring;
    sprite->thickness = kRingThickness;
    ring.SetSprite(sprite);
    auto gold = std::make_shared<ui::Material>();
    gold->SetTint(ui_parts::kGold);
    ring.SetMaterial(gold);
    // The ring reaches beyond the touch area, and a press out there must not land on it.
    ring.SetRaycastTarget(false);
    ringObject.AddComponent<OnboardingRing>(ring);

    SceneObject& hand = content.CreateChild("Hand");
    auto& handRect = hand.AddComponent<ui::RectTransform>();
    handRect.SetSizeDelta(kHandSize);
    AddPointingHand(hand);

    SceneObject& panel = content.CreateChild("Text Panel");
    auto& panelRect = panel.AddComponent<ui::RectTransform>();
    panelRect.SetSizeDelta(kTextPanelSize);
    auto& panelImage = panel.AddComponent<ui::Image>();
    // A quarter of the height, 150 / 4 = 37.5, so the corners keep their proportion if the panel's
    // height changes.
    panelImage.SetSprite(ui_parts::RoundedRect(kTextPanelSize.y / 4));
    panelImage.SetColor(kPanelColor);
    panelImage.SetRaycastTarget(false);
    ui::Label& text = ui_parts::AddLabel(panel, "Text", kTextFontSize, {0, 0}, {1, 1});
    // The label fills the panel less 28 on the left and on the right, which leaves 640 - 56 = 584
    // for the text.
    ui::RectTransform::Of(text.Owner())->SetOffsetMin({kTextMargin, 0});
    ui::RectTransform::Of(text.Owner())->SetOffsetMax({-kTextMargin, 0});
    text.SetAlignment(engine::render::TextAlign::Center);
    text.SetWordWrapping(true);
    text.SetAutoSize(true);
    // A long translation wraps first and may shrink to half size, 17, before it runs out of room.
    text.SetFontSizeRange(kTextFontSize / 2, kTextFontSize);
    text.SetRaycastTarget(false);

    std::vector<OnboardingTarget*> targets;
    // A canvas without the hammer leaves the target list empty; the popup is still built.
    if (SceneObject* hammer = gameCanvas.Find("Power Ups/Hammer Button")) {
        // The component goes on the hammer itself, not on the popup, so the pointer in the list is
        // good only as long as the game canvas lives.
        targets.push_back(&hammer->AddComponent<OnboardingTarget>(UiKitAssets::kPowerUpsTutorialName,
                                                                  &assets.powerUpsOnboarding));
    }
    // The behaviour gets addresses of components in this canvas and of assets owned by the root,
    // so the root has to outlive the popup. The designated initialisers must stay in the order in
    // which Parts declares its fields.
    canvas.AddComponent<UIBehaviour_GenericOnboarding>(
        PopupSettings(root, assets.onboardingPopup),
        UIBehaviour_GenericOnboarding::Parts{.genericOnboardingEvent = &assets.genericOnboarding,
                                             .onboardingChecker = &assets.onboardingChecker,
                                             .onboardingTargets = std::move(targets),
                                             .text = &text,
                                             .textPanel = &panelRect,
                                             .hand = &handRect,
                                             .button = &button,
                                             .localization = root.Localization(),
                                             .tutorialCompleted =
                                                 [](const std::string& name) {
                                                     using namespace Kestrion::Packages::Subsystem;
                                                     // With no bus running, the completion goes
                                                     // unreported and nothing else changes.
                                                     if (Facade* bus = Facade::Instance()) {
                                                         bus->Execute(
                                                             Analytics::AnalyticsCommands::TutorialCompleted,
                                                             Analytics::TutorialCompletedParameters{name});
                                                     }
                                                 },
                                             .delay = UIBehaviour_GenericOnboarding::kDefaultDelay,
                                             .textOffset = kTextOffset,
                                             .handOffset = kHandOffset,
                                             .handMoveOffset = kHandMoveOffset,
                                             .handMoveDuration = kHandMoveDuration});
}

} // namespace app
