#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

class GameRoot;

// The settings popup over the menu or the game screen: the sound, music and vibration
// switches, the language button and the app's version; and the language picker it opens.
void BuildSettingsPopups(engine::Scene& scene, GameRoot& root);

// The small round button that opens the settings, in the right end of a header
// `headerHeight` units tall, of which it takes `kSettingsButtonSpan` units.
inline constexpr float kSettingsButtonSpan = 66;
void AddSettingsButton(engine::SceneObject& header, float headerHeight, GameRoot& root);

} // namespace app
