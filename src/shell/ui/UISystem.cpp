/*
 * Keeps the current state and the history that led to it, and announces each change to the
 * behaviours. A forward change goes through ChangeState and is added to the history; the back
 * calls first take entries out, then announce what is left on top without adding it again. Both
 * meet in Announce. `_emptyPopup` is announced when the history is empty or popups are to be
 * cleared, and Announce does not add it to the history.
 */
#include "shell/ui/UISystem.hpp"

#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/systems/KestrionSystem_Configurable.hpp"
#include "framework/systems/KestrionSystemsRegistry.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <algorithm>
#include <memory>
#include <utility>

template class KestrionSystem_Configurable<KestrionGameConfig_UI>;

using Kestrion::Tallyworks::Analytics::CustomAnalyticsShortcuts;
using Kestrion::Tallyworks::Analytics::Parameter;

void UISystem::Register(KestrionSystemsRegistry& registry) {
    registry.RegisterSystem(std::string(kName),
                            [](const std::string&) { return std::make_unique<UISystem>(); });
}

void UISystem::Initialize() {
    KestrionSystem_Configurable::Initialize();
    // Until this mark is set, ChangeState resets before each change.
    MarkInitialized();
}

void UISystem::Reset() {
    KestrionSystem_Configurable::Reset();
    _currentState = nullptr;
    _states.clear();
}

void UISystem::ChangeState(UIStateBase* newState, bool /*alsoRemoveLastState*/) {
    if (!Initialized()) {
        Reset();
    }
    if (newState != nullptr) {
        if (const KestrionGameConfig_UI* settings = config();
            settings != nullptr && settings->resetHistoryForStates.Contains(newState)) {
            // Cleared before the announcement adds the new state, so [A, B, P] becomes just [H]
            // for a listed state H. The current state is kept and still goes out as the old one.
            _states.clear();
        }
    }
    Announce(newState, false);
}

void UISystem::Announce(UIStateBase* newState, bool viaBack) {
    if (newState == nullptr) {
        return;
    }
    // Going forward adds the state. Announcing the empty popup instead takes the current popup
    // out: [A, P] becomes [A]. On the way back the caller has already changed the history.
    if (newState != _emptyPopup && !viaBack) {
        _states.push_back(newState);
    } else if (newState == _emptyPopup && UIStatePopup::Is(_currentState) && !viaBack) {
        RemoveLastOccurrence(_currentState);
    }
    const bool isPopup = UIStatePopup::Is(newState);
    // Reads `_currentState` as the state being left, so it must come before the exchange below.
    ReportScreenChange(newState);
    UIStateBase* oldState = std::exchange(_currentState, newState);
    // The order matters to UIBehaviour: the first event records the new state's transition, which
    // the second one looks up.
    _onStateChanged.Invoke(newState, isPopup);
    _onStatesWillTransition.Invoke(oldState, newState);
}

void UISystem::ReportScreenChange(const UIStateBase* newState) const {
    CustomAnalyticsShortcuts::LogEvent(
        "screen_change",
        std::vector<Parameter>{{"from", _currentState != nullptr ? _currentState->Name() : ""},
                               {"to", newState->Name()}});
}

// Takes out the last popup, if there is one, and announces the top of the history. [A, P] leads to
// A; [A, B], where both are screens, stays as it is and B is announced again. With loop removal
// on, [A, B, A, P] first shrinks to [A, P].
void UISystem::OnBack() {
    if (const KestrionGameConfig_UI* settings = config(); settings != nullptr && settings->removeStateLoops) {
        RemoveStateLoops();
    }
    RemoveLastPopupState();
    Announce(LastStateOrEmptyPopup(), true);
}

void UISystem::OnBack_Screen() {
    auto lastScreen = [this] {
        return std::ranges::find_if(_states.rbegin(), _states.rend(), [](const UIStateBase* state) {
            return dynamic_cast<const UIState*>(state) != nullptr;
        });
    };
    auto screen = lastScreen();
    if (screen == _states.rend()) {
        return;
    }
    // The last screen is also that state's last occurrence.
    _states.erase(std::next(screen).base());
    // Searched again, since the erase has invalidated the iterator.
    screen = lastScreen();
    if (screen == _states.rend()) {
        return;
    }
    Announce(*screen, true);
}

void UISystem::OnBackAll() {
    RemoveAllPopups();
    Announce(LastStateOrEmptyPopup(), true);
}

// Announces the empty popup, which takes out the current popup, then sweeps out the rest: [A, P,
// Q] becomes [A, P] and then [A]. Unlike OnBackAll it does not announce the screen that remains.
void UISystem::ClearAllPopups() {
    if (_emptyPopup != nullptr) {
        _emptyPopup->Activate();
    }
    RemoveAllPopups();
}

UIStateBase* UISystem::GetLastPopup() const {
    const std::optional<std::size_t> index = LastPopupIndex();
    return index ? _states[*index] : _emptyPopup;
}

// Adds the popup without announcing it. After [A], inserting P and changing to popup Q give [A, P,
// Q], so going back from Q brings up P.
void UISystem::InsertPopupState(UIStatePopup& popup) {
    _states.push_back(&popup);
}

void UISystem::RemoveLastPopupState() {
    if (const std::optional<std::size_t> index = LastPopupIndex()) {
        _states.erase(_states.begin() + static_cast<std::ptrdiff_t>(*index));
    }
}

void UISystem::RemoveLastState() {
    if (!_states.empty()) {
        _states.pop_back();
    }
}

// Each pass erases at least one entry, so this ends, with every state left at most once.
void UISystem::RemoveStateLoops() {
    while (RemoveOneLoop()) {
    }
}

bool UISystem::RemoveOneLoop() {
    const std::size_t count = _states.size();
    // Written as `i + 1 < count` because `count - 1` would wrap around on an empty history.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        for (std::size_t k = 1; i + k < count; ++k) {
            if (_states[i] == _states[i + k]) {
                const auto first = _states.begin() + static_cast<std::ptrdiff_t>(i);
                // Erases from the first visit up to, but not including, the next one: [A, B, C, B]
                // becomes [A, B]. The count and the iterators are stale after this, hence the
                // return and a fresh pass.
                _states.erase(first, first + static_cast<std::ptrdiff_t>(k));
                return true;
            }
        }
    }
    return false;
}

std::optional<std::size_t> UISystem::LastPopupIndex() const {
    // Tests before it decrements, so the unsigned index reaches 0 without wrapping and an empty
    // history ends at once.
    for (std::size_t i = _states.size(); i-- > 0;) {
        if (UIStatePopup::Is(_states[i])) {
            return i;
        }
    }
    return std::nullopt;
}

void UISystem::RemoveAllPopups() {
    std::erase_if(_states, [](const UIStateBase* state) { return UIStatePopup::Is(state); });
}

UIStateBase* UISystem::LastStateOrEmptyPopup() const {
    return _states.empty() ? _emptyPopup : _states.back();
}

void UISystem::RemoveLastOccurrence(const UIStateBase* state) {
    const auto found = std::ranges::find(_states.rbegin(), _states.rend(), state);
    if (found != _states.rend()) {
        // The base of a reverse iterator points one element further on, so `next` is needed to hit
        // the one found. Earlier visits to the same state stay.
        _states.erase(std::next(found).base());
    }
}
