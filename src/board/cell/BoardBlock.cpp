#include "board/cell/BoardBlock.hpp"

#include "board/effects/PoolsController.hpp"

#include <utility>

namespace Kestrion::Tallyworks::Board::Cell {

void BoardBlock::SetReferences(Pools::PoolsController* poolsController,
                               engine::ui::RectTransform* normalStateParent,
                               engine::ui::RectTransform* selectedStateParent, ClickCallback onClickOnBlock) {
    _poolsController = poolsController;
    _normalStateParent = normalStateParent;
    _selectedStateParent = selectedStateParent;
    _onClickOnBlockCallback = std::move(onClickOnBlock);
}

void BoardBlock::Init(engine::Vector2 position, engine::Vector2 size, engine::ui::RectTransform* /*parent*/,
                      engine::ui::RectTransform* connectorsParent) {
    _localPosition = engine::Vector3(position);
    _size = size;
    _connectorsParent = connectorsParent;
    _selectedInChain = false;
}

void BoardBlock::Repool() {
    if (_poolsController != nullptr) {
        _poolsController->RepoolBlock(*this);
    }
}

void BoardBlock::UpdateDetails(int powerOfTwo, int row, int column) {
    SetPowerOfTwo(powerOfTwo);
    _row = row;
    _column = column;
}

void BoardBlock::UpdateDetails(int powerOfTwo) {
    SetPowerOfTwo(powerOfTwo);
}

void BoardBlock::UpdateDetails(int row, int column) {
    _row = row;
    _column = column;
}

void BoardBlock::UpdateConnectorWithLocalPosition(engine::Vector3 /*localPosition*/) {}

void BoardBlock::UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> /*position*/) {}

} // namespace Kestrion::Tallyworks::Board::Cell
