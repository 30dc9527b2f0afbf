#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine

namespace app {

class GameRoot;

// The onboarding popup over the game screen: the darkening, a gold ring that fills round
// the pointed-at button, the pointing hand and the hint's panel, with the touch area laid
// over the button. Its one target is the power-up bar's hammer in `gameCanvas`.
void BuildOnboardingPopup(engine::Scene& scene, GameRoot& root, engine::SceneObject& gameCanvas);

} // namespace app
