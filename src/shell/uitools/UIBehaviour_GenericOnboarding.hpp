#pragma once

#include "engine/Math.hpp"
#include "engine/Scheduler.hpp"
#include "engine/WeakRef.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <string>
#include <vector>

class GenericOnboardingEvent;
class LocalizationSystem;
class OnboardingTarget;
class OnboardingVariable_Checker;
struct OnboardingObject;
namespace engine::ui {
class Button;
class Canvas;
class GraphicRaycaster;
class Label;
class RectTransform;
} // namespace engine::ui

// A popup that points a hand at a button, with a hint beside it, and lays a touch area
// over the button: the button is lifted above the popup's darkening (a canvas of its own
// at sorting order 97, not touchable itself), and a press on the touch area closes the
// popups and does what the button does. It answers the hint the checker picks at a game
// start and the requests of its event; closing it reports the target's tutorial as done
// and gives the button back as it was.
class UIBehaviour_GenericOnboarding : public UIBehaviour {
public:
    static constexpr float kDefaultDelay = 0.33f;
    static constexpr int kTargetSortingOrder = 97;
    static constexpr float kMoveDuration = 0.1f;
    // Where the text panel waits while there is no text.
    static constexpr float kFarAway = 10000.0f;

    struct Parts {
        GenericOnboardingEvent* genericOnboardingEvent = nullptr;
        OnboardingVariable_Checker* onboardingChecker = nullptr;
        std::vector<OnboardingTarget*> onboardingTargets{};
        engine::ui::Label* text = nullptr;
        engine::ui::RectTransform* textPanel = nullptr;
        engine::ui::RectTransform* hand = nullptr;
        // The touch area; its rect is laid over the target.
        engine::ui::Button* button = nullptr;
        LocalizationSystem* localization = nullptr;
        // Reports the tutorial of a target as completed (the analytics command).
        std::function<void(const std::string& tutorialName)> tutorialCompleted{};
        float delay = kDefaultDelay;
        float textOffset = 0.0f;
        float handOffset = 0.0f;
        engine::Vector3 handMoveOffset{0, 0, 0};
        float handMoveDuration = 0.5f;
    };

    UIBehaviour_GenericOnboarding(UIBehaviourSettings settings, Parts parts);

    // Points at `target` with the text of key `text` after `delay` seconds (0: now).
    void Onboard(const std::string& text, OnboardingTarget* target, float delay);
    OnboardingTarget* CurrentTarget() const { return _currentTarget.Get(); }

    void OnClosed() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnOnboardingObject(const OnboardingObject& object);
    void OnOnboardingEvent(std::string text, OnboardingTarget* target);
    void StartOnboarding();
    // Undoes the lift of the target it last lifted, if any.
    void GiveBackTarget();
    // The target's centre in the space of `rect`'s parent.
    engine::Vector3 TargetPositionFor(const engine::ui::RectTransform& rect) const;

    Parts _parts;
    engine::WeakRef<OnboardingTarget> _currentTarget;
    engine::WeakRef<engine::ui::Canvas> _targetCanvas;
    engine::WeakRef<engine::ui::GraphicRaycaster> _targetRaycaster;
    bool _keepCanvas = false;
    // How the lifted target came by its canvas, for giving it back after a new request
    // has reset `_keepCanvas`.
    bool _liftedCanvasKept = false;
    engine::tween::Tween _handMoveTween;
    engine::DelayedCall _pendingStart;
};
