/*
 * Switches one object on or off at each state change the UI system announces, by looking up the
 * new state in a list. It listens only between OnEnable and OnDisable.
 */
#include "shell/ui/StateBasedObjectEnabler.hpp"

#include "engine/SceneObject.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>

StateBasedObjectEnabler::StateBasedObjectEnabler(engine::SceneObject& content,
                                                 std::vector<UIStateBase*> states)
    : _content(&content), _states(std::move(states)) {}

// With an empty list or a null first state there is no system to listen to, and the content is
// left as it is.
UISystem* StateBasedObjectEnabler::System() const {
    return _states.empty() || _states.front() == nullptr ? nullptr : _states.front()->System();
}

void StateBasedObjectEnabler::OnEnable() {
    if (UISystem* system = System()) {
        system->onStateChanged().Add(engine::Bind<&StateBasedObjectEnabler::OnStateChanged>(this));
    }
}

void StateBasedObjectEnabler::OnDisable() {
    if (UISystem* system = System()) {
        system->onStateChanged().Remove(engine::Bind<&StateBasedObjectEnabler::OnStateChanged>(this));
    }
}

// The popup flag is ignored, so a popup state missing from the list switches the content off too.
void StateBasedObjectEnabler::OnStateChanged(UIStateBase* state, bool /*isPopup*/) {
    if (engine::SceneObject* content = _content.Get()) {
        content->SetActive(std::ranges::find(_states, state) != _states.end());
    }
}
