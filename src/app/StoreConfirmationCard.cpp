/*
 * Asks the player to confirm a desktop purchase and passes the yes or no back through a callback.
 * The builder makes the card hidden and registers it with the store; a purchase then calls Show,
 * which keeps the callback, and a button press calls Answer, which hides the card and runs it. At
 * most one question is pending at a time, and the stored callback is what marks it.
 */
#include "app/StoreConfirmationCard.hpp"

#include "app/GameRoot.hpp"
#include "app/OverlayViews.hpp"
#include "app/PopupParts.hpp"
#include "app/ScreenParts.hpp"
#include "app/UiParts.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/WeakRef.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/ProcessesVariable.hpp"
#include "platform/StoreService.hpp"

#include <utility>

namespace app {
namespace {

namespace ui = engine::ui;

// Over the loading cover, which stays up while the card asks.
constexpr int kCardSortingOrder = kIngameLoadingSortingOrder + 10;
constexpr engine::Vector2 kPanelSize{560, 420};
constexpr TextSlot kTitle{40, 60, 60};
constexpr TextSlot kText{28, 170, 150};
constexpr engine::Vector2 kAnswerSize{220, 88};
constexpr float kAnswersFromTop = 340;
// Buttons 220 wide with their middles 125 to each side leave 30 between them and 45 to the panel's
// edges.
constexpr float kAnswerFromMiddle = 125;

} // namespace

StoreConfirmationCard::StoreConfirmationCard(Parts parts) : _parts(parts) {}

void StoreConfirmationCard::Show(const platform::ProductInfo& product, std::function<void(bool buy)> answer) {
    // A card still open answers no for the purchase it asked about.
    Answer(false);
    _answer = std::move(answer);
    const FormatValues values{FormatValue(product.code), FormatValue(product.localizedPrice)};
    // Without a localization system the card still names the purchase, as the plain product code
    // followed by its price.
    _parts.text.SetText(_parts.localization != nullptr
                            ? _parts.localization->Localize("store_confirm_text", TextCase::AsIs, values)
                            : product.code + " " + product.localizedPrice);
    Owner().SetActive(true);
    // Input may be switched off while a purchase runs, and the card's buttons need it; Answer sets
    // it again from the blocking processes.
    _parts.eventSystem.SetEnabled(true);
}

void StoreConfirmationCard::Answer(bool buy) {
    // No callback means no open question, so a second press does nothing.
    if (!_answer) {
        return;
    }
    // Taken out and cleared before the call, so each question is answered once and the callback
    // may itself ask a new one. Running it last keeps the hiding below from closing that new card.
    std::function<void(bool)> answer = std::move(_answer);
    _answer = nullptr;
    Owner().SetActive(false);
    // Presses come back only if nothing blocks them any more; one remaining process keeps them
    // off.
    _parts.eventSystem.SetEnabled(_parts.globalInputBlocked.IsEmpty());
    answer(buy);
}

void BuildStoreConfirmationCard(engine::Scene& scene, GameRoot& root) {
    PopupFrame frame = AddPopupFrame(scene, "Store Confirmation Card", kCardSortingOrder, kPanelSize);
    AddPanelTitle(frame.panel, kTitle, root, "store_confirm_title");
    ui::Label& text = AddPanelText(frame.panel, "Text", kText);
    text.SetWordWrapping(true);

    auto& card = frame.canvas.AddComponent<StoreConfirmationCard>(
        StoreConfirmationCard::Parts{.text = text,
                                     .localization = root.Localization(),
                                     .eventSystem = scene.GetEngine().System<engine::ui::EventSystem>(),
                                     .globalInputBlocked = root.MenuScreens().globalInputBlocked});
    const auto addAnswer = [&](const char* name, const char* key, float fromMiddle, engine::Color color,
                               bool buy) {
        ui_parts::ButtonParts answer =
            ui_parts::AddButton(frame.panel, name, kAnswerSize, kAnswersFromTop, color);
        ui::RectTransform::Of(answer.object)->SetAnchoredPosition({fromMiddle, -kAnswersFromTop});
        ui_parts::Localize(answer.caption, root.Localization(), key, TextCase::UPPERCASE);
        answer.button.OnClick().Add([&card, buy] { card.Answer(buy); });
        AddClickSound(answer.button, root);
    };
    addAnswer("Cancel Button", "store_confirm_cancel", -kAnswerFromMiddle, ui_parts::kQuiet, false);
    addAnswer("Buy Button", "store_confirm_buy", kAnswerFromMiddle, ui_parts::kGreen, true);
    frame.canvas.SetActive(false);

    // The store keeps this callback, so it holds the card weakly. Once the card is gone the
    // purchase gets a no at once instead of waiting for an answer.
    engine::WeakRef<StoreConfirmationCard> shown(&card);
    root.Shop().store.SetAskPlayer(
        [shown](const platform::ProductInfo& product, std::function<void(bool)> answer) {
            if (StoreConfirmationCard* target = shown.Get()) {
                target->Show(product, std::move(answer));
            } else {
                answer(false);
            }
        });
}

} // namespace app
