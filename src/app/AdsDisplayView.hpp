#pragma once

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::Ads {
class AdsDisplayHandler;
}

namespace app {

class GameRoot;

// The ad rules of the game screen, wired to the root's ads system, UI states and game
// variables, with the ad-break popup they open: its announcement of the coming ad (the
// pulsing ad sign), the diamonds it pays, and the fly-in that pays them.
Kestrion::Tallyworks::Ads::AdsDisplayHandler& BuildAdsDisplay(engine::Scene& scene, GameRoot& root);

} // namespace app
