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
    // The daily gift: the start-up's own check, on every opening; due, its popup takes the
    // screen (the start-up's run of it a moment later finds it open).
    DailyRewardsAssets& daily = root.DailyRewards();
    home.Triggers().triggers.push_back(AwaitableTrigger::FromPromise([&daily] {
        engine::TaskCompletionSource<bool> answer;
        if (daily.dailyCheck) {
            daily.dailyCheck();
        }
        UISystem* ui = daily.dailyRewardsPopup.System();
        answer.TrySetResult(ui == nullptr || ui->CurrentState() != &daily.dailyRewardsPopup);
        return answer.GetTask();
    }));
}

} // namespace app
