/*
 * Runs one onboarding hint at a time. Requests come from the checker or the event and meet in
 * Onboard, which stores the target and text and starts at once or after a delay. StartOnboarding
 * then lifts the target onto an overriding canvas, moves the touch area, hand and text panel to
 * it, and activates the popup's first state if it is not current. OnClosed, or the next start,
 * undoes the lift through the weak references kept for it.
 */
#include "shell/uitools/UIBehaviour_GenericOnboarding.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/uitools/GenericOnboardingEvent.hpp"
#include "shell/uitools/OnboardingItem.hpp"
#include "shell/uitools/OnboardingTarget.hpp"
#include "shell/uitools/OnboardingVariable_Checker.hpp"

#include <utility>

namespace ui = engine::ui;

UIBehaviour_GenericOnboarding::UIBehaviour_GenericOnboarding(UIBehaviourSettings settings, Parts parts)
    : UIBehaviour(std::move(settings)), _parts(std::move(parts)) {}

void UIBehaviour_GenericOnboarding::OnEnable() {
    UIBehaviour::OnEnable();
    if (_parts.onboardingChecker != nullptr) {
        // The checker holds this callback, so a life token travels with it and turns a call made
        // after this component's end into nothing.
        _parts.onboardingChecker->onboardingAction = [life = LifeToken(),
                                                      this](const OnboardingObject& object) {
            if (!life.expired()) {
                OnOnboardingObject(object);
            }
        };
    }
    if (_parts.genericOnboardingEvent != nullptr) {
        _parts.genericOnboardingEvent->Subscribe(
            engine::Bind<&UIBehaviour_GenericOnboarding::OnOnboardingEvent>(this));
    }
}

void UIBehaviour_GenericOnboarding::OnDisable() {
    UIBehaviour::OnDisable();
    if (_parts.onboardingChecker != nullptr) {
        _parts.onboardingChecker->onboardingAction = nullptr;
    }
    if (_parts.genericOnboardingEvent != nullptr) {
        _parts.genericOnboardingEvent->Unsubscribe(
            engine::Bind<&UIBehaviour_GenericOnboarding::OnOnboardingEvent>(this));
    }
}

void UIBehaviour_GenericOnboarding::OnOnboardingObject(const OnboardingObject& object) {
    if (object.variable == nullptr) {
        return;
    }
    const std::string text = object.variable->Value().text;
    // Each entry sharing the variable is requested in turn, and a request replaces the one before
    // it. With a positive delay, only the last match gets started.
    for (OnboardingTarget* target : _parts.onboardingTargets) {
        if (target != nullptr && target->variable == object.variable) {
            Onboard(text, target, _parts.delay);
        }
    }
}

void UIBehaviour_GenericOnboarding::OnOnboardingEvent(std::string text, OnboardingTarget* target) {
    Onboard(text, target, _parts.delay);
}

// A null target leaves the current hint untouched. An empty text still clears the label, which
// later sends the text panel far away instead of showing the former hint.
void UIBehaviour_GenericOnboarding::Onboard(const std::string& text, OnboardingTarget* target, float delay) {
    if (target == nullptr) {
        return;
    }
    _currentTarget = target;
    target->Initialize();
    _keepCanvas = false;
    // The engine draws every label in its one font, so there is no language font to pick.
    if (!text.empty() && _parts.text != nullptr) {
        _parts.text->SetText(_parts.localization != nullptr ? _parts.localization->Localize(text) : text);
    } else if (_parts.text != nullptr) {
        _parts.text->SetText({});
    }
    // Only the newest request may start: with a delay of 0.33 s, requests at 0 s and 0.2 s give a
    // single start at 0.53 s.
    _pendingStart.Cancel();
    if (delay <= 0) {
        StartOnboarding();
    } else {
        _pendingStart = Invoke([this] { StartOnboarding(); }, delay);
    }
}

engine::Vector3 UIBehaviour_GenericOnboarding::TargetPositionFor(const ui::RectTransform& rect) const {
    const OnboardingTarget* target = _currentTarget.Get();
    const ui::RectTransform* targetRect =
        target != nullptr ? ui::RectTransform::Of(target->Owner()) : nullptr;
    const ui::RectTransform* parent = rect.ParentRect();
    // Without a rect on either side there is nothing to convert, so the part's own position is
    // returned and its move leads nowhere.
    if (targetRect == nullptr || parent == nullptr) {
        return rect.LocalPosition();
    }
    // The target may sit on a canvas of another scale: the screen is the common ground.
    const engine::Vector2 canvasPoint = targetRect->Position();
    const float scale = targetRect->ScaleFactor();
    // Scaling gives pixels and the subtraction flips the vertical axis: at scale 2 on a screen
    // 1080 high, (100, 50) becomes (200, 980).
    const engine::Vector2 screenPoint{canvasPoint.x * scale,
                                      static_cast<float>(engine::Screen::Height()) - canvasPoint.y * scale};
    // Measured from the popup's own rect, where the parts' parent rests once open: while
    // the popup opens, its transition may still hold that parent elsewhere.
    const ui::RectTransform* rest = ui::RectTransform::Of(Owner());
    const engine::Vector2 local = (rest != nullptr ? rest : parent)->ScreenPointToLocal(screenPoint);
    return {local.x, local.y, 0};
}

void UIBehaviour_GenericOnboarding::StartOnboarding() {
    // The target is held weakly and may have gone during the delay, in which case the popup does
    // not open.
    OnboardingTarget* target = _currentTarget.Get();
    if (target == nullptr) {
        return;
    }
    // A second request before the popup closed: the first target goes back as it was.
    GiveBackTarget();
    engine::SceneObject& object = target->Owner();
    ui::Canvas* canvas = object.GetComponent<ui::Canvas>();
    if (canvas != nullptr) {
        // A canvas the target already had must survive the hint, so it is marked as kept. Its
        // raycaster is remembered as well, for GiveBackTarget to switch on again.
        _keepCanvas = true;
        if (auto* raycaster = object.GetComponent<ui::GraphicRaycaster>()) {
            raycaster->SetEnabled(false);
            _targetRaycaster = raycaster;
        }
    } else {
        canvas = &object.AddComponent<ui::Canvas>();
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(kTargetSortingOrder);
    _targetCanvas = canvas;
    _liftedCanvasKept = _keepCanvas;

    const auto* targetRect = ui::RectTransform::Of(object);
    if (ui::Button* button = _parts.button; button != nullptr && targetRect != nullptr) {
        if (ui::RectTransform* area = ui::RectTransform::Of(button->Owner())) {
            // Centred on the target at its size on screen: the two canvases may scale apart.
            const engine::Rect size = targetRect->GetRect();
            // The ratio makes both rects cover the same pixels: a target 200 wide at scale 1.5
            // under an area at scale 3 gives 0.5, so the area becomes 100 wide and both span 300.
            const float ratio = targetRect->ScaleFactor() / area->ScaleFactor();
            area->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
            area->SetSizeDelta({size.width * ratio, size.height * ratio});
            engine::tween::DOLocalMove(*area, TargetPositionFor(*area), kMoveDuration);
        }
        // The touch area is reused for each target, so the former target's handlers must go or one
        // press would act for both.
        button->OnClick().Clear();
        UISystem* system = GetUISystem();
        if (!target->skipPopupClear && system != nullptr) {
            button->OnClick().Add([system] { system->ClearAllPopups(); });
        }
        // The handler carries its own weak reference, because clearing the popups can lead to
        // OnClosed, which empties `_currentTarget` before the action has run.
        button->OnClick().Add([life = _currentTarget] {
            if (OnboardingTarget* current = life.Get()) {
                current->Action();
            }
        });
    }
    if (ui::RectTransform* hand = _parts.hand) {
        _handMoveTween.Kill();
        engine::Vector3 point = TargetPositionFor(*hand);
        point.y -= _parts.handOffset;
        // For a target at height 200, a `handOffset` of 30 puts the hand at 170, and a
        // `handMoveOffset` of 20 upwards makes 150 the other end of its swing.
        const engine::Vector3 back = point - _parts.handMoveOffset;
        _handMoveTween = engine::tween::DOLocalMove(*hand, point, kMoveDuration)
                             .SetLink(*this)
                             .OnComplete([this, hand, back] {
                                 // The endless swing takes the place of the finished approach in
                                 // the same field, so one Kill stops the hand in either phase.
                                 _handMoveTween =
                                     engine::tween::DOLocalMove(*hand, back, _parts.handMoveDuration)
                                         .SetLoops(-1, engine::tween::LoopType::Yoyo)
                                         .SetLink(*this);
                             });
    }
    if (ui::RectTransform* panel = _parts.textPanel) {
        const bool hasText = _parts.text != nullptr && !_parts.text->Text().empty();
        const engine::Vector3 point = TargetPositionFor(*panel);
        // Only the height follows the target; the panel's horizontal position is 0 wherever the
        // target lies.
        engine::tween::DOLocalMove(*panel,
                                   hasText ? engine::Vector3{0, point.y + _parts.textOffset, point.z}
                                           : engine::Vector3{kFarAway, kFarAway, kFarAway},
                                   kMoveDuration);
    }
    // Moved by a new request while it shows, it stays the one popup on the history.
    UIStateBase* state = GetActiveStates().empty() ? nullptr : GetActiveStates().front();
    if (state != nullptr && (GetUISystem() == nullptr || GetUISystem()->CurrentState() != state)) {
        state->Activate();
    }
}

void UIBehaviour_GenericOnboarding::OnClosed() {
    UIBehaviour::OnClosed();
    // A start still waiting for its delay would otherwise open the popup again after it closed.
    _pendingStart.Cancel();
    _handMoveTween.Kill();
    OnboardingTarget* target = _currentTarget.Get();
    if (target == nullptr) {
        return;
    }
    // Reported while the target is still at hand, since its name can't be read once the reference
    // is emptied below.
    if (_parts.tutorialCompleted) {
        _parts.tutorialCompleted(target->tutorialName);
    }
    GiveBackTarget();
    _currentTarget = {};
}

// Does nothing for a canvas that has gone with its target. Emptying both references at the end
// makes a second call harmless, as when a new start follows a close.
void UIBehaviour_GenericOnboarding::GiveBackTarget() {
    if (ui::Canvas* canvas = _targetCanvas.Get()) {
        if (_liftedCanvasKept) {
            canvas->SetOverrideSorting(false);
            if (ui::GraphicRaycaster* raycaster = _targetRaycaster.Get()) {
                raycaster->SetEnabled(true);
            }
        } else {
            engine::Destroy(*canvas);
        }
    }
    _targetCanvas = {};
    _targetRaycaster = {};
}
