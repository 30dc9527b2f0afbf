#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Scheduler.hpp"
#include "engine/WeakRef.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/ui/LiveComponents.hpp"

#include <map>
#include <optional>
#include <typeindex>
#include <vector>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Canvas;
class RectTransform;
} // namespace engine::ui

class TransitionBase;
class UIAnimatable;
class UIBehaviour_Component;
class UIStateBase;
class UISystem;

struct UIBehaviourSettings {
    UISystem* uiSystem = nullptr;
    // Never empty: the first entry decides whether this is a popup or a screen.
    std::vector<UIStateBase*> activeStates;
    // Every behaviour has one; without one its transition time counts as 0.
    TransitionBase* transition = nullptr;
    // States that hide this behaviour's canvas while they are shown over it.
    std::vector<UIStateBase*> conditionalRenderForStates;
    bool deactivateCurrentCanvas = true;
    bool deactivateContent = false;
    // Null: the child named "Content".
    engine::SceneObject* content = nullptr;
};

// The base of every screen and popup: shown while one of its states is current. On
// every change the UI system announces, it decides for itself: a popup closes under any
// other state but a passive popup; a screen stays open under any popup, with only its
// lose-focus components switched off, and closes when another screen comes. Opening and
// closing play its transition; the delayed part of a close only hides.
//
// It collects the components it switches when it wakes, so its object's subtree should
// be built before then (a prefab, or an object activated once built).
class UIBehaviour : public engine::Component {
public:
    explicit UIBehaviour(UIBehaviourSettings settings);

    // Fired when an open finishes its immediate part, and when a close starts.
    engine::Event<>& onOpen() { return _onOpen; }
    engine::Event<>& onClose() { return _onClose; }

    UISystem* GetUISystem() const { return _uiSystem; }
    const std::vector<UIStateBase*>& GetActiveStates() const { return _activeStates; }
    bool IsPopupBehaviour() const;
    bool IsOpen() const { return _isOpen; }
    // The state it was opened under; null while closed.
    UIStateBase* CurrentActiveState() const { return _currentActiveState; }

    engine::SceneObject* Content();
    engine::ui::RectTransform* ContentRect();
    engine::ui::Canvas* GetCanvas();
    TransitionBase* Transition() const { return _transition; }
    float TransitionDuration() const;
    // Transitions hand over their running tween, so the next change can stop it.
    void SetTransitionTween(engine::tween::Tween tween) { _transitionTween = std::move(tween); }

    void InstantShow();
    void InstantHide();
    // True while open; false when it switched its content or its canvas off; else unknown.
    virtual std::optional<bool> RenderingOnScreen();

    template <class T>
    T* GetRequiredComponent() const {
        const auto found = _requiredComponents.find(std::type_index(typeid(T)));
        return found == _requiredComponents.end() ? nullptr : dynamic_cast<T*>(found->second.Get());
    }

    // The transition of every state that has been current, by the behaviour that opened it.
    static std::map<const UIStateBase*, TransitionBase*>& StatesWithTransitions();

    virtual void UISystem_OnStateChanged(UIStateBase* state, bool isPopup);
    virtual void UISystem_OnStateWillTransition(UIStateBase* oldState, UIStateBase* newState);
    virtual void ActivateContent();
    virtual void DeactivateContent();
    virtual void OnOpened();
    virtual void OnClosed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void SetCanvasEnabled(bool enabled);
    void FinishClose();

    engine::Event<> _onOpen;
    engine::Event<> _onClose;
    UISystem* _uiSystem;
    std::vector<UIStateBase*> _activeStates;
    std::vector<UIStateBase*> _conditionalRenderForStates;
    bool _isOpen = false;
    bool _deactivateCurrentCanvas;
    bool _deactivateContent;
    engine::WeakRef<engine::SceneObject> _content;
    UIStateBase* _currentActiveState = nullptr;
    LiveComponents<UIBehaviour_Component> _comps;
    engine::tween::Tween _transitionTween;
    engine::DelayedCall _pendingClose;
    engine::DelayedCall _pendingCanvasOff;
    engine::DelayedCall _pendingSwitchOnAfterTransition;
    LiveComponents<UIAnimatable> _animateables;
    LiveComponents<engine::Component> _deactivateObjects;
    LiveComponents<engine::Component> _deactivateObjectsBeforeTransition;
    LiveComponents<engine::Component> _deactivateObjectsOnLoseFocus;
    std::map<std::type_index, engine::WeakRef<engine::Component>> _requiredComponents;
    engine::WeakRef<engine::ui::Canvas> _canvas;
    TransitionBase* _transition;
};
