#pragma once

class InGameAlertPopup;

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The alert's popup, built in `scene` and kept across scene loads: the template the alert
// service makes its popup from.
InGameAlertPopup& BuildInGameAlertPopup(engine::Scene& scene, GameRoot& root);

} // namespace app
