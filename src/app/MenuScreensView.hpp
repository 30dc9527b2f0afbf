#pragma once

#include <functional>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

class GameRoot;

// The screens and popups the menu and the game screen lead to: the store, the
// leaderboard, the settings with the language picker, the next-goal panel and the
// no-video popup. Gives what shows the next-goal panel.
std::function<void()> BuildMenuScreens(engine::Scene& scene, GameRoot& root);

// The menu's row of round buttons under its main ones: settings, store, leaderboard and
// next goal.
void AddMenuScreenButtons(engine::SceneObject& content, GameRoot& root, std::function<void()> showNextGoal);

} // namespace app
