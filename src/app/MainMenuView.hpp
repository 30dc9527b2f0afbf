#pragma once

#include <functional>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

class GameRoot;

// What the menu's buttons do; each opens the game screen.
struct MainMenuActions {
    std::function<void()> startNewGame;
    std::function<void()> continueGame;
    // Opens the next-goal panel.
    std::function<void()> showNextGoal;
};

// The home screen over the game's backdrop and logo: the best score, and a big new-game
// button, or, with a game in progress, continue and a new game that asks first. Gives
// the continue button, with the smaller new-game button under it: they show together.
engine::SceneObject& BuildMainMenu(engine::Scene& scene, GameRoot& root, const MainMenuActions& actions);

} // namespace app
