#pragma once

#include "engine/Math.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <vector>

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

struct NextGoalPopupSettings {
    engine::ui::CanvasGroup* animatedHandCanvasGroup = nullptr;
    // The hand that points at the button to press.
    engine::ui::RectTransform* animatedHandContainer = nullptr;
    UIStateBase* panelState = nullptr;
    // What only a game in progress has: the goal it plays for.
    std::vector<engine::SceneObject*> nextGoalObjects;
    engine::Vector3 animatedHandPositionNewGame;
    engine::Vector3 animatedHandPositionContinueGame;
    std::function<void()> onClosedEvent;
};

// The next-goal panel: the block a game in progress plays for, and a hand that points at
// the button that gets the player there (a new game, or continue).
class NextGoalPopupController : public UIBehaviour {
public:
    static constexpr float kHandFadeDuration = 0.25f;

    NextGoalPopupController(UIBehaviourSettings settings, NextGoalPopupSettings panel);

    void ShowPanel(bool isNewGame);
    void OnOpened() override;
    void OnClosed() override;

private:
    NextGoalPopupSettings _panel;
};

} // namespace Kestrion::Tallyworks::UI
