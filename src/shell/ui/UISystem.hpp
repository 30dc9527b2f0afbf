#pragma once

#include "engine/Callback.hpp"
#include "framework/systems/KestrionSystem_ConfigurableFwd.hpp"
#include "shell/ui/KestrionGameConfig_UI.hpp"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class KestrionSystemsRegistry;
class UIStateBase;
class UIStatePopup;

extern template class KestrionSystem_Configurable<KestrionGameConfig_UI>;

// Navigation as a history of UI states. Making a state current appends it to the
// history (the empty popup, which stands for "no popup", never goes in) and announces
// the change; screens and popups listen and decide for themselves whether to open,
// lose focus or close. Back operations trim the history and announce what is left.
// Every change is reported to analytics as "screen_change" {"from", "to"}.
class UISystem : public KestrionSystem_Configurable<KestrionGameConfig_UI> {
public:
    static constexpr std::string_view kName = "UISystem";

    UISystem() : KestrionSystem_Configurable(std::string(kName)) {}

    // Makes the system available to the start-up sequence under kName.
    static void Register(KestrionSystemsRegistry& registry);

    std::string configName() const override { return "GameConfig_UI"; }
    void Initialize() override;
    // Also forgets the current state and the history.
    void Reset() override;

    // The popup-kind state that stands for no popup being open.
    UIStateBase* EmptyPopup() const { return _emptyPopup; }
    void SetEmptyPopup(UIStateBase* emptyPopup) { _emptyPopup = emptyPopup; }

    // The state last made current; null before the first change and after Reset.
    UIStateBase* ActiveState() const { return _currentState; }
    UIStateBase* CurrentState() const { return _currentState; }
    UIStateBase* GetFocusedState() const { return _currentState; }
    // Oldest first.
    const std::vector<UIStateBase*>& States() const { return _states; }

    // The new state and whether it is a popup.
    engine::Event<UIStateBase*, bool>& onStateChanged() { return _onStateChanged; }
    // The old state (null for the first change) and the new one, after onStateChanged.
    engine::Event<UIStateBase*, UIStateBase*>& onStatesWillTransition() { return _onStatesWillTransition; }

    // Makes `newState` current; a null state changes nothing. The second argument is
    // kept for callers written against it and has no effect.
    void ChangeState(UIStateBase* newState, bool alsoRemoveLastState = false);
    // Closes the last popup of the history and returns to the last remaining state; with
    // no popup it announces the current screen again.
    void OnBack();
    // Drops the last screen of the history and returns to the screen before it; popups
    // in the history are left alone.
    void OnBack_Screen();
    // Drops every popup of the history and returns to the last remaining state.
    void OnBackAll();
    // Makes the empty popup current, then drops every popup of the history.
    void ClearAllPopups();

    // The last popup of the history, or the empty popup when there is none.
    UIStateBase* GetLastPopup() const;
    bool IsFocusedStatePopup() const { return _currentState != _emptyPopup; }

    // History edits without any announcement.
    void InsertState(UIStateBase& state) { _states.push_back(&state); }
    void InsertPopupState(UIStatePopup& popup);
    void RemoveLastPopupState();
    void RemoveLastState();
    // Removes repeated stretches until none is left: A, B, C, B, D becomes A, B, D.
    void RemoveStateLoops();

private:
    void Announce(UIStateBase* newState, bool viaBack);
    void ReportScreenChange(const UIStateBase* newState) const;
    // One pass: the first repeat found, with everything from its earlier occurrence up
    // to it, is removed. False when there was none.
    bool RemoveOneLoop();
    std::optional<std::size_t> LastPopupIndex() const;
    void RemoveAllPopups();
    // The last entry, or the empty popup when the history is empty.
    UIStateBase* LastStateOrEmptyPopup() const;
    // The last occurrence: a state shown twice keeps its earlier place in the history.
    void RemoveLastOccurrence(const UIStateBase* state);

    UIStateBase* _emptyPopup = nullptr;
    UIStateBase* _currentState = nullptr;
    std::vector<UIStateBase*> _states;
    engine::Event<UIStateBase*, bool> _onStateChanged;
    engine::Event<UIStateBase*, UIStateBase*> _onStatesWillTransition;
};
