/*
 * Opens and closes one screen or popup as the UI system announces state changes. Each announcement
 * is compared with `_activeStates`: a match on a closed behaviour runs ActivateContent and then
 * OnOpened, a mismatch on an open one runs DeactivateContent and then OnClosed. The visual part
 * comes first, then the open flag, the timers and the event. A close is split in two: the flag
 * drops at once, while FinishClose hides things after the transition time. Those delayed calls
 * outlive the change that scheduled them, so an opposite change has to cancel them.
 */
#include "shell/ui/UIBehaviour.hpp"

#include "engine/Context.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "shell/ui/TransitionBase.hpp"
#include "shell/ui/UIAnimatable.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>

namespace {

// How long a behaviour that starts closed keeps its canvas on.
constexpr double kCanvasSwitchOffAtStart = 0.3;

// Null is in no list, so a change from or to no state matches nothing.
bool Lists(const std::vector<UIStateBase*>& states, const UIStateBase* state) {
    return state != nullptr && std::ranges::find(states, state) != states.end();
}

LiveComponents<engine::Component> Collect(const engine::SceneObject& root,
                                          const std::vector<ComponentType>& types) {
    LiveComponents<engine::Component> found;
    for (const ComponentType& type : types) {
        for (engine::Component* component : type.FindBelow(root)) {
            found.Add(component);
        }
    }
    return found;
}

} // namespace

UIBehaviour::UIBehaviour(UIBehaviourSettings settings)
    : _uiSystem(settings.uiSystem), _activeStates(std::move(settings.activeStates)),
      _conditionalRenderForStates(std::move(settings.conditionalRenderForStates)),
      _deactivateCurrentCanvas(settings.deactivateCurrentCanvas),
      _deactivateContent(settings.deactivateContent), _content(settings.content),
      _transition(settings.transition) {}

namespace {
// The states' transitions of a context: the states belong to its composition root.
struct TransitionsByState {
    std::map<const UIStateBase*, TransitionBase*> transitions;
};
} // namespace

// One map for the whole context, so a behaviour can learn how long the transition of another
// behaviour's state takes.
std::map<const UIStateBase*, TransitionBase*>& UIBehaviour::StatesWithTransitions() {
    return engine::ContextSlot<TransitionsByState>().transitions;
}

// An empty list reads as a screen.
bool UIBehaviour::IsPopupBehaviour() const {
    return !_activeStates.empty() && UIStatePopup::Is(_activeStates.front());
}

engine::SceneObject* UIBehaviour::Content() {
    if (!_content.IsSet()) {
        _content = engine::WeakRef<engine::SceneObject>(Owner().Find("Content"));
    }
    return _content.Get();
}

engine::ui::RectTransform* UIBehaviour::ContentRect() {
    engine::SceneObject* content = Content();
    return content != nullptr ? engine::ui::RectTransform::Of(*content) : nullptr;
}

engine::ui::Canvas* UIBehaviour::GetCanvas() {
    if (!_canvas.IsSet()) {
        _canvas = engine::WeakRef<engine::ui::Canvas>(Owner().GetComponent<engine::ui::Canvas>());
    }
    return _canvas.Get();
}

// Also the delay of everything that waits for the transition; 0 when there is none.
float UIBehaviour::TransitionDuration() const {
    return _transition != nullptr ? _transition->duration : 0.0f;
}

void UIBehaviour::InstantShow() {
    if (_transition != nullptr) {
        _transition->InstantShow(*this);
    }
}

void UIBehaviour::InstantHide() {
    if (_transition != nullptr) {
        _transition->InstantHide(*this);
    }
}

// The open flag is asked first, so a canvas hidden under a conditional state still reads as true.
// During a closing transition the flag is already down while content and canvas are still on,
// which gives the unknown answer until FinishClose has run.
std::optional<bool> UIBehaviour::RenderingOnScreen() {
    if (_isOpen) {
        return true;
    }
    if (engine::SceneObject* content = Content();
        _deactivateContent && content != nullptr && !content->ActiveSelf()) {
        return false;
    }
    if (engine::ui::Canvas* canvas = GetCanvas();
        _deactivateCurrentCanvas && canvas != nullptr && !canvas->Enabled()) {
        return false;
    }
    return std::nullopt;
}

void UIBehaviour::Awake() {
    if (_transition != nullptr && _transition->areComponentsRequired) {
        for (const ComponentType& type : _transition->requiredComponents) {
            _requiredComponents.insert_or_assign(type.Type(),
                                                 engine::WeakRef<engine::Component>(type.FindOn(Owner())));
        }
    }
    // Inactive children are searched too, since the content may well be switched off at this
    // point.
    _animateables = LiveComponents<UIAnimatable>(Owner().GetComponentsInChildren<UIAnimatable>(true));
    if (const KestrionGameConfig_UI* settings = _uiSystem != nullptr ? _uiSystem->config() : nullptr) {
        _deactivateObjects = Collect(Owner(), settings->componentsToDeactivate);
        _deactivateObjectsBeforeTransition =
            Collect(Owner(), settings->componentsToDeactivateBeforeTransition);
        _deactivateObjectsOnLoseFocus = Collect(Owner(), settings->componentsToDeactivateOnFocusLost);
    }
    // Starts these in the closed position; OnOpened switches them on and FinishClose off again.
    if (!_isOpen) {
        _deactivateObjects.SetEnabled(false);
    }
}

void UIBehaviour::OnEnable() {
    // Collected anew at each enabling, unlike the lists made in Awake, so widgets added while this
    // was disabled are told about later changes.
    _comps =
        LiveComponents<UIBehaviour_Component>(Owner().GetComponentsInChildren<UIBehaviour_Component>(true));
    if (_uiSystem == nullptr) {
        return;
    }
    _uiSystem->onStateChanged().Add(engine::Bind<&UIBehaviour::UISystem_OnStateChanged>(this));
    if (!_conditionalRenderForStates.empty()) {
        _uiSystem->onStatesWillTransition().Add(
            engine::Bind<&UIBehaviour::UISystem_OnStateWillTransition>(this));
    }
}

void UIBehaviour::OnDisable() {
    if (_uiSystem == nullptr) {
        return;
    }
    _uiSystem->onStateChanged().Remove(engine::Bind<&UIBehaviour::UISystem_OnStateChanged>(this));
    // The list is set only in the constructor, so this test answers as it did in OnEnable and the
    // two stay paired.
    if (!_conditionalRenderForStates.empty()) {
        _uiSystem->onStatesWillTransition().Remove(
            engine::Bind<&UIBehaviour::UISystem_OnStateWillTransition>(this));
    }
}

// Takes up the position without animation. A state change may already have opened this behaviour
// between OnEnable and Start, hence both branches.
void UIBehaviour::Start() {
    if (_isOpen) {
        InstantShow();
    } else {
        InstantHide();
    }
    if (engine::SceneObject* content = Content(); _deactivateContent && !_isOpen && content != nullptr) {
        content->SetActive(false);
    }
    _pendingCanvasOff = Invoke(
        [this] {
            // Asked again when the call runs: the behaviour may have opened during the 0.3
            // seconds.
            if (_deactivateCurrentCanvas && !_isOpen) {
                SetCanvasEnabled(false);
            }
        },
        kCanvasSwitchOffAtStart);
}

void UIBehaviour::UISystem_OnStateChanged(UIStateBase* state, bool isPopup) {
    // A screen under a popup leaves here, before its own states are compared; otherwise the
    // popup's state, not being in its list, would close it.
    if (!IsPopupBehaviour() && isPopup && _isOpen) {
        _deactivateObjectsOnLoseFocus.SetEnabled(false);
        return;
    }
    // Open screens have already left above, so this keeps open popups as they are. A closed
    // behaviour goes on, since the passive popup may be the state it opens for.
    if (UIStatePassivePopup::Is(state) && _isOpen) {
        return;
    }
    const bool contains = Lists(_activeStates, state);
    if (contains) {
        // Recorded at the announcement, because UISystem_OnStateWillTransition, which is called
        // afterwards, looks up the duration here. A null transition is recorded too and counts as
        // 0.
        StatesWithTransitions().insert_or_assign(state, _transition);
        // Already open, for example when a popup over this screen has gone: only the focus comes
        // back, and the opening is not played again.
        if (_isOpen) {
            _deactivateObjectsOnLoseFocus.SetEnabled(true);
        } else {
            ActivateContent();
        }
    } else if (_isOpen) {
        DeactivateContent();
    }
    // The listeners of onOpen and onClose may change the state again; what they settled
    // is not overwritten here.
    if (_isOpen && !contains) {
        OnClosed();
        if (!_isOpen) {
            _currentActiveState = nullptr;
        }
    } else if (!_isOpen && contains) {
        OnOpened();
        if (_isOpen) {
            _currentActiveState = state;
        }
    }
}

// Hides the canvas once the state shown over it has finished its transition, and brings it back at
// once on return. With a recorded duration of 0.4 the canvas goes off 0.4 seconds after the
// change, so it stays visible behind the incoming state until then.
void UIBehaviour::UISystem_OnStateWillTransition(UIStateBase* oldState, UIStateBase* newState) {
    if (Lists(_activeStates, oldState) && Lists(_conditionalRenderForStates, newState)) {
        const auto recorded = StatesWithTransitions().find(newState);
        // No behaviour has opened under the new state yet, so there is nothing to cover this
        // canvas and it stays on.
        if (recorded == StatesWithTransitions().end()) {
            return;
        }
        const float delay = recorded->second != nullptr ? recorded->second->duration : 0.0f;
        _pendingCanvasOff.Cancel();
        _pendingCanvasOff = Invoke([this] { SetCanvasEnabled(false); }, delay);
    }
    if (Lists(_activeStates, newState) && Lists(_conditionalRenderForStates, oldState)) {
        // Going back 0.1 seconds into a delay of 0.4 would otherwise leave a call that hides the
        // canvas 0.3 seconds later.
        _pendingCanvasOff.Cancel();
        SetCanvasEnabled(true);
    }
}

// Stops a closing tween still running, so that two tweens do not drive the same content, and
// switches the content on before the transition and the widgets work with it. The open flag is
// left to OnOpened.
void UIBehaviour::ActivateContent() {
    _transitionTween.Kill();
    if (engine::SceneObject* content = Content(); _deactivateContent && content != nullptr) {
        content->SetActive(true);
    }
    if (_transition != nullptr) {
        _transition->Activate(*this);
    }
    const float duration = TransitionDuration();
    _animateables.ForEach([duration](UIAnimatable& animatable, std::size_t index) {
        animatable.Open(static_cast<int>(index), duration);
    });
    _comps.ForEach([](UIBehaviour_Component& component, std::size_t) { component.Activated(); });
}

// The content stays active here, so that the closing animation can be seen; FinishClose switches
// it off.
void UIBehaviour::DeactivateContent() {
    _transitionTween.Kill();
    if (_transition != nullptr) {
        _transition->Deactivate(*this);
    }
    _animateables.ForEach(
        [](UIAnimatable& animatable, std::size_t index) { animatable.Close(static_cast<int>(index)); });
    _comps.ForEach([](UIBehaviour_Component& component, std::size_t) { component.Deactivated(); });
}

void UIBehaviour::OnOpened() {
    // FinishClose does not look at the open flag, so it must not survive a reopening. With a
    // transition of 0.5, reopening 0.2 seconds after a close would otherwise hide the popup 0.3
    // seconds later.
    _pendingClose.Cancel();
    _deactivateObjects.SetEnabled(true);
    _pendingSwitchOnAfterTransition.Cancel();
    // These come on only when the opening transition has ended, and go off at the very start of a
    // close.
    _pendingSwitchOnAfterTransition =
        Invoke([this] { _deactivateObjectsBeforeTransition.SetEnabled(true); }, TransitionDuration());
    if (_deactivateCurrentCanvas) {
        // Drops a switch-off still waiting from Start or from a conditional state.
        _pendingCanvasOff.Cancel();
        SetCanvasEnabled(true);
    }
    // Set before the event, so that a listener which changes the state again is judged against the
    // new position.
    _isOpen = true;
    _onOpen.Invoke();
}

void UIBehaviour::OnClosed() {
    _pendingClose.Cancel();
    // A close before the opening transition ended must not see these come back on.
    _pendingSwitchOnAfterTransition.Cancel();
    _deactivateObjectsBeforeTransition.SetEnabled(false);
    // Scheduled before onClose: a listener that opens this behaviour again cancels it.
    _pendingClose = Invoke([this] { FinishClose(); }, TransitionDuration());
    _isOpen = false;
    _onClose.Invoke();
}

// The delayed end of a close. It hides without asking whether the behaviour is open and relies on
// OnOpened having cancelled it.
void UIBehaviour::FinishClose() {
    _deactivateObjects.SetEnabled(false);
    if (_deactivateCurrentCanvas) {
        SetCanvasEnabled(false);
    }
    if (engine::SceneObject* content = Content(); _deactivateContent && content != nullptr) {
        content->SetActive(false);
    }
}

void UIBehaviour::SetCanvasEnabled(bool enabled) {
    if (engine::ui::Canvas* canvas = GetCanvas()) {
        canvas->SetEnabled(enabled);
    }
}
