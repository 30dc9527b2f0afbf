#pragma once

#include "engine/WeakRef.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

class IntVariable;
namespace engine {
class SceneObject;
}
namespace engine::ui {
class Button;
}

// Shows a feature's content once the player's level reaches its unlock level (and a
// locked look before), following the level while its screen is active.
class NumberBasedObjectEnabler : public UIBehaviour_Component {
public:
    NumberBasedObjectEnabler(engine::SceneObject* content, IntVariable& currentLevel,
                             IntVariable& unlockLevel, engine::SceneObject* disabledContent = nullptr,
                             engine::ui::Button* interactability = nullptr);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Check();

    engine::WeakRef<engine::SceneObject> _content;
    IntVariable& _currentLevel;
    IntVariable& _unlockLevel;
    engine::WeakRef<engine::SceneObject> _disabledContent;
    engine::WeakRef<engine::ui::Button> _interactability;
};
