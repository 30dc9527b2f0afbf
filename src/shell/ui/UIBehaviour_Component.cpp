/*
 * Looks up the screen or popup a widget sits in and remembers it through a weak reference.
 */
#include "shell/ui/UIBehaviour_Component.hpp"

#include "engine/SceneObject.hpp"
#include "shell/ui/UIBehaviour.hpp"

UIBehaviour* UIBehaviour_Component::Behaviour() {
    if (!_behaviour.IsSet()) {
        _behaviour = engine::WeakRef<UIBehaviour>(Owner().GetComponentInParent<UIBehaviour>());
    }
    return _behaviour.Get();
}
