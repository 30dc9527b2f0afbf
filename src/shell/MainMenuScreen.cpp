/*
 * Offers a new game or the one in progress. One optional variable decides both which button shows
 * and where a new-game press leads, but the buttons follow it only when UpdateButtons runs.
 * Opening goes through the base screen, the opened callback, the buttons and last the consent
 * flow.
 */
#include "shell/MainMenuScreen.hpp"

#include "engine/SceneObject.hpp"
#include "framework/services/GDPRController.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <utility>

namespace Kestrion::Tallyworks::UI {
namespace {

void Fire(const std::function<void()>& callback) {
    if (callback) {
        callback();
    }
}

void SetShown(engine::SceneObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

} // namespace

MainMenuScreen::MainMenuScreen(UIBehaviourSettings settings, MainMenuScreenSettings menu,
                               UI_HomeScreenSettings home)
    : UI_HomeScreen(std::move(settings), home), _menu(std::move(menu)) {}

void MainMenuScreen::OnOpened() {
    UI_HomeScreen::OnOpened();
    Fire(_menu.onOpenedEvent);
    // Comes after the callback, so a change the callback makes to the in-progress variable already
    // shows.
    UpdateButtons();
    if (_menu.gdprController != nullptr) {
        _menu.gdprController->TriggerGDPR();
    }
}

void MainMenuScreen::OnClosed() {
    UI_HomeScreen::OnClosed();
    Fire(_menu.onClosedEvent);
}

void MainMenuScreen::OnNewGameButtonPressed() {
    // Reads the variable again and does not rely on which button is visible, since it may have
    // changed after the last UpdateButtons.
    Fire(GameInProgress() ? _menu.onRedirectToResetGameScreen : _menu.onStartNewGame);
}

void MainMenuScreen::UpdateButtons() {
    const bool inProgress = GameInProgress();
    SetShown(_menu.newGameButton, !inProgress);
    SetShown(_menu.continueButton, inProgress);
}

bool MainMenuScreen::GameInProgress() const {
    return _menu.gameInProgressVariable != nullptr && _menu.gameInProgressVariable->Value();
}

} // namespace Kestrion::Tallyworks::UI
