#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

#include <vector>

namespace engine {
class SceneObject;
}

class UIStateBase;
class UISystem;

// Shows its content exactly while one of its states is current, whatever screen it
// sits on. It listens to the system of the first state in its list.
class StateBasedObjectEnabler : public engine::Component {
public:
    StateBasedObjectEnabler(engine::SceneObject& content, std::vector<UIStateBase*> states);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    UISystem* System() const;
    void OnStateChanged(UIStateBase* state, bool isPopup);

    engine::WeakRef<engine::SceneObject> _content;
    std::vector<UIStateBase*> _states;
};
