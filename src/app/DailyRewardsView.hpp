#pragma once

namespace engine {
class Scene;
}

namespace app {

class GameRoot;

// The daily rewards popup over the main menu: five gifts, today's claimed plainly or
// through a rewarded video multiplied by the swinging strip, the diamonds flying into the
// popup's own counter; or, once claimed, the countdown to the next gift.
void BuildDailyRewardsPopup(engine::Scene& scene, GameRoot& root);

} // namespace app
