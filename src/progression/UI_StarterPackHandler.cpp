/*
 * Ties the shared panel behaviour to the starter pack: the offer's handler says whether the panel
 * is open, and showing the screen or a watched purchase change updates it instantly.
 */
#include "progression/UI_StarterPackHandler.hpp"

#include "engine/SceneObject.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/StarterPackHandler.hpp"

UI_StarterPackHandler::UI_StarterPackHandler(Parts parts, Settings settings)
    : UI_StarterPackHandlerBase(std::move(parts)), _settings(settings) {}

void UI_StarterPackHandler::Activated() {
    UI_StarterPackHandlerBase::Activated();
    UpdateView(true, {});
}

void UI_StarterPackHandler::OnEnable() {
    if (_settings.checkPurchasesCount) {
        _settings.purchasesCount.Subscribe(
            engine::Bind<&UI_StarterPackHandler::OnPurchasesCountChanged>(this));
    }
}

void UI_StarterPackHandler::OnDisable() {
    if (_settings.checkPurchasesCount) {
        // Has to name the same method and object as OnEnable, under the same flag, to take that
        // subscription away.
        _settings.purchasesCount.Unsubscribe(
            engine::Bind<&UI_StarterPackHandler::OnPurchasesCountChanged>(this));
    }
}

bool UI_StarterPackHandler::IsStarterPackActive() {
    return _settings.starterPackHandler.IsActive();
}

void UI_StarterPackHandler::SetState() {
    if (_settings.countdownText != nullptr) {
        // Set before the base class runs, because that ends with a layout rebuild which should
        // already count the label or its absence.
        _settings.countdownText->SetActive(_settings.starterPackDuration.Value() != 0);
    }
    UI_StarterPackHandlerBase::SetState();
}
