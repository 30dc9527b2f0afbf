#include "app/StarterPackView.hpp"

#include "app/GameRoot.hpp"
#include "app/PopupParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "progression/UI_DiscountBadgeHolder.hpp"
#include "progression/UI_StarterPackCountdownText.hpp"
#include "shell/GenericQueueablePopup.hpp"
#include "shell/ui/UISystem.hpp"

namespace app {
namespace {

using engine::SceneObject;
using Kestrion::Tallyworks::UI::GenericQueueablePopup;
using Kestrion::Tallyworks::UI::QueueableScreen;
namespace ui = engine::ui;

// With the other end-of-move popups: over the game screen, under the generic popup.
constexpr int kSortingOrder = 10;

constexpr engine::Vector2 kPanelSize{600, 820};
constexpr TextSlot kTitle{50, 75, 70};
constexpr TextSlot kText{30, 135, 44};
constexpr TextSlot kEndsIn{26, 520, 36};
constexpr TextSlot kTimeLeft{42, 565, 54};

// The badge: a small red pill centred on the store button's top right corner, clear of
// its glyph.
constexpr engine::Vector2 kBadgeSize{74, 30};
constexpr engine::Vector2 kBadgeOffset{-8, -6};
constexpr float kBadgeTextSize = 18;
constexpr engine::Color kBadgeColor{0.91f, 0.26f, 0.24f, 1};

} // namespace

QueueableScreen& BuildStarterPackPopup(engine::Scene& scene, GameRoot& root) {
    StarterPackAssets& starter = root.StarterPack();
    PopupFrame frame = AddPopupFrame(scene, "Starter Pack Popup", kSortingOrder, kPanelSize);
    ui::Label& title = AddPanelText(frame.panel, "Title", kTitle);
    title.SetBold(true);
    title.SetColor(ui_parts::kGold);
    ui_parts::Localize(title, root.Localization(), "starter_pack_title", TextCase::UPPERCASE);
    ui_parts::Localize(AddPanelText(frame.panel, "Text", kText), root.Localization(), "starter_pack_text");

    ui::Label& endsIn = AddPanelText(frame.panel, "Ends In", kEndsIn);
    endsIn.SetColor({1, 1, 1, 0.7f});
    ui_parts::Localize(endsIn, root.Localization(), "starter_pack_ends_in", TextCase::UPPERCASE);
    ui::Label& timeLeft = AddPanelText(frame.panel, "Time Left", kTimeLeft);
    timeLeft.SetBold(true);
    timeLeft.Owner().AddComponent<UI_StarterPackPopupCountdownText>(root.Localization(), starter.handler,
                                                                    timeLeft, *root.Ui());

    UISystem* system = root.Ui();
    AddCloseCross(frame.panel, root, [system] { system->OnBack(); });
    auto& popup = frame.canvas.AddComponent<GenericQueueablePopup>(PopupSettings(root, starter.popup));
    // An offer without a time limit has no end to tell of.
    StarterPackHandler& handler = starter.handler;
    popup.onOpen().Add([&endsIn, &handler] { endsIn.Owner().SetActive(handler.HasTimeLimit()); });
    return popup;
}

void AddStarterPackBadge(SceneObject& storeButton, GameRoot& root) {
    StarterPackAssets& starter = root.StarterPack();
    SceneObject& badge = storeButton.CreateChild("Starter Pack Badge");
    auto& rect = badge.AddComponent<ui::RectTransform>();
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetSizeDelta(kBadgeSize);
    rect.SetAnchoredPosition(kBadgeOffset);
    auto& pill = badge.AddComponent<ui::Image>();
    pill.SetSprite(ui_parts::RoundedRect(kBadgeSize.y / 2));
    pill.SetColor(kBadgeColor);
    pill.SetRaycastTarget(false);
    ui::Label& text = ui_parts::AddLabel(badge, "Text", kBadgeTextSize, {0, 0}, {1, 1});
    text.SetBold(true);
    ui_parts::Localize(text, root.Localization(), "starter_pack_badge", TextCase::UPPERCASE);
    storeButton.AddComponent<UI_DiscountBadgeHolder>(starter.handler, starter.purchasesCount, badge);
}

} // namespace app
