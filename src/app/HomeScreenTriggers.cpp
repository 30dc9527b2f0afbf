#include "app/HomeScreenTriggers.hpp"

#include "app/GameRoot.hpp"
#include "engine/Task.hpp"
#include "shell/ui/UISystem.hpp"
#include "shell/uitools/UI_HomeScreen.hpp"

namespace app {
// Each feature appends its trigger with home.Triggers().triggers.push_back(...): an
// AwaitableTrigger over an IAwaitableTrigger that outlives the menu, or
// AwaitableTrigger::FromPromise for a function that answers with a task.
void AddHomeScreenTriggers(UI_HomeScreen& home, GameRoot& root) {
    // The remote message first: it is rare and may be urgent. When it shows it has the
    // screen, and the triggers after it wait for the next opening.
    home.Triggers().triggers.push_back(AwaitableTrigger::FromPromise([&alert = root.InGameAlert()] {
        alert.triggerPopup.Invoke();
        return engine::CompletedTask(!alert.isShowing.Value());
    }));

    // The daily gift: the start-up's own check, on every opening; due, its popup takes the
    // screen (the start-up's run of it a moment later finds it open).
    DailyRewardsAssets& daily = root.DailyRewards();
    home.Triggers().triggers.push_back(AwaitableTrigger::FromPromise([&daily] {
        if (daily.dailyCheck) {
            daily.dailyCheck();
        }
        UISystem* ui = daily.dailyRewardsPopup.System();
        return engine::CompletedTask(ui == nullptr || ui->CurrentState() != &daily.dailyRewardsPopup);
    }));
}

} // namespace app
