/*
 * Switches content, locked look and button together by comparing two level variables. Activated
 * subscribes Check to the current level and Deactivated unsubscribes it, so the two calls must
 * stay paired.
 */
#include "shell/uitools/NumberBasedObjectEnabler.hpp"

#include "engine/Callback.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Button.hpp"
#include "framework/variables/TypedVariables.hpp"

// The two variables are held by reference and must outlive this component; the scene objects and
// the button are held weakly.
NumberBasedObjectEnabler::NumberBasedObjectEnabler(engine::SceneObject* content, IntVariable& currentLevel,
                                                   IntVariable& unlockLevel,
                                                   engine::SceneObject* disabledContent,
                                                   engine::ui::Button* interactability)
    : _content(content), _currentLevel(currentLevel), _unlockLevel(unlockLevel),
      _disabledContent(disabledContent), _interactability(interactability) {}

void NumberBasedObjectEnabler::Activated() {
    UIBehaviour_Component::Activated();
    _currentLevel.Subscribe(engine::Bind<&NumberBasedObjectEnabler::Check>(this));
    // Sets the look at once, without waiting for the level to change. A change of the unlock level
    // alone is only seen at the next check.
    Check();
}

void NumberBasedObjectEnabler::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _currentLevel.Unsubscribe(engine::Bind<&NumberBasedObjectEnabler::Check>(this));
}

void NumberBasedObjectEnabler::Check() {
    engine::SceneObject* content = _content.Get();
    if (content == nullptr) {
        return;
    }
    // Reaching the level is enough: 5 against 5 is unlocked, 4 is not.
    const bool unlocked = _currentLevel.Value() >= _unlockLevel.Value();
    content->SetActive(unlocked);
    if (engine::SceneObject* locked = _disabledContent.Get()) {
        locked->SetActive(!unlocked);
    }
    if (engine::ui::Button* button = _interactability.Get()) {
        button->SetInteractable(unlocked);
    }
}
