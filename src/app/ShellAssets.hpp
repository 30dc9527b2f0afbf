#pragma once

#include "framework/variables/TypedVariables.hpp"
#include "shell/ui/FadeTransition.hpp"
#include "shell/ui/UIState.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>

namespace app {

// The data assets of the screens around the board: the UI states (their names are the
// ones designer data and analytics use), the transitions the screens share and the
// popup queue's variables. Made by the composition root, so they outlive every scene;
// the states are tied to the UI system once the start-up sequence has made it.
struct ShellAssets {
    static constexpr float kScreenFade = 0.25f;
    static constexpr float kPopupFade = 0.2f;

    UIState mainMenu{"MainMenu", nullptr};
    UIState game{"Game", nullptr};
    UIState medalRoom{"MedalRoom", nullptr};
    UIStatePopup emptyPopup{"EmptyPopup", nullptr};
    UIStatePopup blockUnlockedPopup{"BlockUnlockedPopup", nullptr};
    UIStatePopup levelUpPopup{"LevelUpPopup", nullptr};
    // The quit question and the are-you-sure before a new game.
    UIStatePopup genericPopup{"GenericPopup", nullptr};

    FadeTransition screenTransition{kScreenFade};
    FadeTransition popupTransition{kPopupFade};

    IntVariable screensInQueue{"ScreensInQueue", 0};
    IntVariable currentUnlockedBlock{"CurrentUnlockedBlock", 0};

    std::array<UIStateBase*, 7> States() {
        return {&mainMenu, &game, &emptyPopup, &blockUnlockedPopup, &levelUpPopup, &genericPopup, &medalRoom};
    }
};

} // namespace app
