#pragma once

#include "engine/Callback.hpp"
#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <string>

class BoolEvent;
class IntVariable;
class Resource_HardCurrency;
class SimpleEvent;
class Vector3ActionActionFloatEvent;

namespace engine::ui {
class CanvasGroup;
class RectTransform;
} // namespace engine::ui

namespace Kestrion::Tallyworks::UI {

// A button that grants a diamond reward through the coin shower: pressed, it stays
// unpressable (and ignores presses that reach it anyway) until its screen shows again, asks for the shower
// from its place and counts the balance up as the coins arrive. When they have, the balance holds exactly the
// start plus the reward, the award is reported, the finish event is raised and, 0.25 s later, what follows
// the claim runs.
class ClaimRewardButton : public UIBehaviour_Component {
public:
    static constexpr float kContinueDelay = 0.25f;

    struct SceneReferences {
        // Where the coins start; the button's own rect when absent.
        engine::ui::RectTransform* targetPosition = nullptr;
        Resource_HardCurrency* currency = nullptr;
        IntVariable_Configurable* baseReward = nullptr;
        IntVariable* animationDiamondsToAward = nullptr;
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        std::string adSource;
        bool shouldAnimateTopElementsDiamonds = false;
        Vector3ActionActionFloatEvent* onPlayDiamondsAnimation = nullptr;
        SimpleEvent* onAnimationFinishEvent = nullptr;
        BoolEvent* animateTopElementsDiamondsEvent = nullptr;
    };

    explicit ClaimRewardButton(SceneReferences references) : _references(std::move(references)) {}

    void Activated() override;
    virtual void OnButtonPressed();
    virtual void UpdateBaseReward(IntVariable_Configurable* baseReward) {
        _references.baseReward = baseReward;
    }
    virtual void AnimateReward(int amount);

    // What follows the claim (close the popup, go on).
    engine::Event<>& ContinueEvent() { return _continueEvent; }
    // Told of every press the button takes, before it pays.
    engine::Event<>& Pressed() { return _pressed; }
    // Told when the reward starts to pay, before the coins fly: from here on the claim is
    // made, whether or not the animation ever ends.
    engine::Event<>& Rewarding() { return _rewarding; }
    // Takes no press until its screen shows again: a screen with several ways to claim one
    // reward locks them all at the first press, so two presses in one frame pay once.
    void Lock();

protected:
    unsigned Updates() const override { return kNoUpdates; }
    // False, and nothing happens, while locked; else locks the button and tells of the press.
    bool TakePress();
    // Takes presses again (a retry after an ad that did not reward).
    void Unlock();
    void SetInteractable(bool interactable) const;
    const SceneReferences& References() const { return _references; }
    void InvokeContinue() { _continueEvent.Invoke(); }

private:
    SceneReferences _references;
    engine::Event<> _continueEvent;
    engine::Event<> _pressed;
    engine::Event<> _rewarding;
    bool _locked = false;
};

} // namespace Kestrion::Tallyworks::UI
