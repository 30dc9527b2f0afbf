/*
 * Prepares the next-goal panel and animates its hand. ShowPanel picks the visible objects and the
 * hand's position for a new or continued game, then activates the panel state; opening shows the
 * hand and fades it in, and closing hides it and resets its alpha. A null hand, canvas group or
 * state is skipped, but the entries of nextGoalObjects must not be null.
 */
#include "shell/NextGoalPopupController.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/UIStateBase.hpp"

namespace Kestrion::Tallyworks::UI {

NextGoalPopupController::NextGoalPopupController(UIBehaviourSettings settings, NextGoalPopupSettings panel)
    : UIBehaviour(std::move(settings)), _panel(std::move(panel)) {}

void NextGoalPopupController::ShowPanel(bool isNewGame) {
    for (engine::SceneObject* object : _panel.nextGoalObjects) {
        object->SetActive(!isNewGame);
    }
    if (_panel.panelState != nullptr) {
        _panel.panelState->Activate();
    }
    // Placed on each call, because one hand serves both cases and would otherwise keep the
    // position of the previous one.
    if (_panel.animatedHandContainer != nullptr) {
        _panel.animatedHandContainer->SetLocalPosition(isNewGame ? _panel.animatedHandPositionNewGame
                                                                 : _panel.animatedHandPositionContinueGame);
    }
}

void NextGoalPopupController::OnOpened() {
    UIBehaviour::OnOpened();
    if (_panel.animatedHandContainer != nullptr) {
        _panel.animatedHandContainer->Owner().SetActive(true);
    }
    if (_panel.animatedHandCanvasGroup != nullptr) {
        engine::tween::DOFade(*_panel.animatedHandCanvasGroup, 1, kHandFadeDuration);
    }
}

void NextGoalPopupController::OnClosed() {
    UIBehaviour::OnClosed();
    // The callback runs before the hand is hidden, so the steps below have the last word on the
    // hand's state.
    if (_panel.onClosedEvent) {
        _panel.onClosedEvent();
    }
    if (_panel.animatedHandContainer != nullptr) {
        _panel.animatedHandContainer->Owner().SetActive(false);
    }
    // So that the next opening fades the hand in again.
    if (_panel.animatedHandCanvasGroup != nullptr) {
        _panel.animatedHandCanvasGroup->SetAlpha(0);
    }
}

} // namespace Kestrion::Tallyworks::UI
