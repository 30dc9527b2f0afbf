#pragma once

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace Kestrion::Tallyworks::Board {
class BoardController;
}
namespace Kestrion::Tallyworks::UI {
class BuyPowerUpOrWatchAdButton;
class UsePowerUpButtonHelper;
} // namespace Kestrion::Tallyworks::UI

namespace app {

class GameRoot;

// The power-up bar on the game canvas, under the board, where the layout keeps room for
// it: the hammer priced by its tiers, and the swap, by the remote "watch_ad_for_power",
// also for a video or in diamonds alone. Made with the screen's other widgets, before its
// behaviour; the board joins later.
struct PowerUpBar {
    engine::ui::RectTransform& rect;
    Kestrion::Tallyworks::UI::UsePowerUpButtonHelper& hammer;
    Kestrion::Tallyworks::UI::BuyPowerUpOrWatchAdButton& swap;
    Kestrion::Tallyworks::UI::UsePowerUpButtonHelper& paidSwap;
};
PowerUpBar AddPowerUpBar(engine::SceneObject& gameCanvas, GameRoot& root);

// Joins the bar to the board, wires the power-up controller (before the board starts) and
// adds the overlay shown while a power-up is chosen, whose cancel resumes the game without it.
void BuildPowerUps(engine::Scene& scene, GameRoot& root, const PowerUpBar& bar,
                   Kestrion::Tallyworks::Board::BoardController& controller);

} // namespace app
