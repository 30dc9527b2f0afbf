#pragma once

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The privacy consent over every screen: a text, the terms and privacy pages, and accept.
// Hidden and letting presses through until the consent controller asks for it.
void BuildConsentPopup(engine::Scene& scene, GameRoot& root);

} // namespace app
