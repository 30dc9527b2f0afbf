#pragma once

namespace engine {
class Scene;
}
namespace Kestrion::Tallyworks::Ads {
class AdsDisplayHandler;
}
namespace Kestrion::Tallyworks::Board {
class GameOverSequenceController;
}

namespace app {

class GameRoot;

// The out-of-moves sequence with its popups: the hammer offer (owned or for diamonds), the
// hammer for a video, the are-you-sure, and the statistics of the ended game with the
// period bests, which leads to a new game or the main menu and asks for an interstitial as
// it closes. The board is wired to it afterwards (`SetBoardController`), as the board is
// made with it.
Kestrion::Tallyworks::Board::GameOverSequenceController&
BuildGameOverSequence(engine::Scene& scene, GameRoot& root,
                      Kestrion::Tallyworks::Ads::AdsDisplayHandler& ads);

} // namespace app
