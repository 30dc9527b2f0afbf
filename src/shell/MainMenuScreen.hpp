#pragma once

#include "shell/uitools/UI_HomeScreen.hpp"

#include <functional>

class BoolVariable;
class GDPRController;

namespace engine {
class SceneObject;
}

namespace Kestrion::Tallyworks::UI {

struct MainMenuScreenSettings {
    // Optional: without it the menu offers only a new game.
    BoolVariable* gameInProgressVariable = nullptr;
    engine::SceneObject* newGameButton = nullptr;
    engine::SceneObject* continueButton = nullptr;
    // Optional: the consent flow starts each time the menu opens.
    GDPRController* gdprController = nullptr;
    std::function<void()> onOpenedEvent;
    std::function<void()> onClosedEvent;
    std::function<void()> onStartNewGame;
    // The are-you-sure screen before a game in progress is given up.
    std::function<void()> onRedirectToResetGameScreen;
};

// The home screen: a new game, or the game in progress to continue. A new game never
// silently replaces a saved one: with a game in progress the press goes to the reset
// question first. It is the game's home screen: its triggers run each time it opens.
class MainMenuScreen : public UI_HomeScreen {
public:
    MainMenuScreen(UIBehaviourSettings settings, MainMenuScreenSettings menu,
                   UI_HomeScreenSettings home = {});

    void OnOpened() override;
    void OnClosed() override;

    void OnNewGameButtonPressed();
    // New game shown exactly when no game is in progress, continue exactly when one is.
    void UpdateButtons();

private:
    bool GameInProgress() const;

    MainMenuScreenSettings _menu;
};

} // namespace Kestrion::Tallyworks::UI
