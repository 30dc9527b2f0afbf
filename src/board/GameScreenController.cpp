#include "board/GameScreenController.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "board/data/BoardSettingsVariable.hpp"

namespace Kestrion::Tallyworks::Board {

void GameScreenController::CalculateAndApplyBounds() {
    if (_referencesKeeper == nullptr || _referencesKeeper->BoardSettings() == nullptr) {
        return;
    }
    const ::BoardSettings& settings = _referencesKeeper->BoardSettings()->UsableValue();
    if (settings.Rows <= 0 || settings.Columns <= 0) {
        return;
    }
    const float cell = DESIRED_BOARD_WIDTH / static_cast<float>(settings.Columns);
    const float width = cell * static_cast<float>(settings.Columns);
    _boardHeight = cell * static_cast<float>(settings.Rows);
    _blockSize = {cell, cell};
    _bottomLeft = {-width * 0.5f + cell * 0.5f, -_boardHeight * 0.5f + cell * 0.5f};
    _topRight = {width * 0.5f - cell * 0.5f, _boardHeight * 0.5f - cell * 0.5f};
}

} // namespace Kestrion::Tallyworks::Board
