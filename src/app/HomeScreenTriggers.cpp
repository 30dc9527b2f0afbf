#include "app/HomeScreenTriggers.hpp"

#include "app/GameRoot.hpp"
#include "shell/uitools/UI_HomeScreen.hpp"

namespace app {

// Each feature appends its trigger with home.Triggers().triggers.push_back(...): an
// AwaitableTrigger over an IAwaitableTrigger that outlives the menu, or
// AwaitableTrigger::FromPromise for a function that answers with a task.
void AddHomeScreenTriggers(UI_HomeScreen& /*home*/, GameRoot& /*root*/) {}

} // namespace app
