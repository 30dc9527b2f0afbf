/*
 * Declares a component that listens to a flag between OnEnable and OnDisable and sets a button
 * from it.
 */
#pragma once

#include "engine/Component.hpp"

class BoolVariable;

namespace engine::ui {
class Button;
}

namespace Kestrion::Tallyworks::Tutorial {

// Keeps a button off while the scripted tutorial runs.
class TutorialButtonHelper : public engine::Component {
public:
    TutorialButtonHelper(BoolVariable& tutorialInProgress, engine::ui::Button& button);

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    // Held by reference: both must outlive this component, and neither can be swapped later.
    BoolVariable& _tutorialInProgress;
    engine::ui::Button& _button;
};

} // namespace Kestrion::Tallyworks::Tutorial
