#pragma once

namespace engine {
class Engine;
class Scene;
} // namespace engine

namespace app {

class GameRoot;

// The scenes of the build, in build order: the loading scene first, then the main scene
// (the main menu, the game screen and their popups).
inline constexpr int kLoadingSceneBuildIndex = 0;
void RegisterScenes(engine::Engine& engine, GameRoot& root);

// The game's name over a filling bar while the services start; it starts them, measures
// how long that takes, and lets the main scene in once they are ready.
void BuildLoadingScene(engine::Scene& scene, GameRoot& root);

} // namespace app
