/*
 * Mirrors a shared flag into a button: while this component is enabled, each change of the flag
 * runs Refresh, which enables the button exactly when the flag is false.
 */
#include "tutorial/TutorialButtonHelper.hpp"

#include "engine/ui/Button.hpp"
#include "framework/variables/TypedVariables.hpp"

namespace Kestrion::Tallyworks::Tutorial {

TutorialButtonHelper::TutorialButtonHelper(BoolVariable& tutorialInProgress, engine::ui::Button& button)
    : _tutorialInProgress(tutorialInProgress), _button(button) {}

void TutorialButtonHelper::OnEnable() {
    // Changes made while unsubscribed went unheard, so catch up first.
    Refresh();
    _tutorialInProgress.Subscribe(engine::Bind<&TutorialButtonHelper::Refresh>(this));
}

void TutorialButtonHelper::OnDisable() {
    _tutorialInProgress.Unsubscribe(engine::Bind<&TutorialButtonHelper::Refresh>(this));
}

void TutorialButtonHelper::Refresh() {
    _button.SetEnabled(!_tutorialInProgress.Value());
}

} // namespace Kestrion::Tallyworks::Tutorial
