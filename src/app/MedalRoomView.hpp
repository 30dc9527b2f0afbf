#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

class GameRoot;

// The medal room: every level's medal on a path that climbs from the first level at the
// bottom, filled up to the player's level and progress; it opens scrolled to the
// player's level. The header's back button and the back key return to the screen it was
// opened from.
void BuildMedalRoom(engine::Scene& scene, GameRoot& root);

void OpenMedalRoom(GameRoot& root);

} // namespace app
