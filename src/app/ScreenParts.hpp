#pragma once

#include "shell/ui/UIBehaviour.hpp"

#include <string>

class UIStateBase;

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Button;
}

namespace app {

class GameRoot;

// The height of a full screen's header: its title and the way back.
inline constexpr float kScreenHeaderHeight = 120;

// A full screen over the game's backdrop, under every popup: its canvas and the content
// that the screen's parts go in.
struct ScreenParts {
    engine::SceneObject& canvas;
    engine::SceneObject& content;
};
ScreenParts AddScreen(engine::Scene& scene, std::string name, int sortingOrder);

// The screen's header across the top of `content`: the title of `titleKey` and a back
// button, which the back key presses too. Last, so that it draws over what scrolls below.
void AddScreenHeader(engine::SceneObject& content, GameRoot& root, std::string titleKey);

// A full screen's behaviour settings under `state`, with the screens' move.
UIBehaviourSettings ScreenSettings(GameRoot& root, UIStateBase& state);

// The menus' click sound on every press of the button.
void AddClickSound(engine::ui::Button& button, GameRoot& root);

} // namespace app
