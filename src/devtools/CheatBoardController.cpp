/*
 * Builds an editable copy of the saved board and writes it back when Done is pressed. Initialize
 * clears earlier cells, then makes one cell per board position and gives each a reference to this
 * controller, whose update methods take the edited values. _cheatNextCells and _nextValues are
 * parallel lists: entry i of one belongs to entry i of the other, so they must grow, shrink and
 * clear together. OnDonePressed stores the board, queues the next values, raises its events and
 * hides the editor.
 */
#include "devtools/CheatBoardController.hpp"

#include "board/data/BoardDataVariable.hpp"
#include "board/data/BoardSettings_Configurable.hpp"
#include "devtools/CheatMenuNextValuesVariable.hpp"
#include "devtools/CheatNextCell.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace Kestrion::Tallyworks::CheatBoard {
namespace {

using ScriptableObjects::BoardStatus;

// Counting upwards skips no child, because a destroyed child stays in the list until the frame
// ends.
void DestroyChildren(engine::ui::RectTransform* container) {
    if (container == nullptr) {
        return;
    }
    engine::SceneObject& owner = container->Owner();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i) {
        owner.Child(i).Destroy();
    }
}

void Raise(const std::function<void()>& event) {
    if (event) {
        event();
    }
}

} // namespace

CheatBoardController::CheatBoardController(CheatBoardControllerSettings settings)
    : _settings(std::move(settings)) {}

// The grid is centred on the container's origin, with columns running right and rows running down.
// On a 4 x 4 board each share is 250 wide, so column 0 has x = 125 - 500 = -375 and column 3 has x
// = 375. Row 0 has y = 125 + 500 - 250 = 375 and row 3 has y = -375. The drawn size is 240 x 240.
CheatBoardController::CellGeometry CheatBoardController::CellLayout(int rows, int columns, int row,
                                                                    int column) {
    const float height = _boardHeight / static_cast<float>(rows);
    const float width = _boardWidth / static_cast<float>(columns);
    const float x = width / 2 - width * static_cast<float>(columns) / 2 + width * static_cast<float>(column);
    const float y =
        height / 2 + height * static_cast<float>(rows) / 2 - height - height * static_cast<float>(row);
    return {{x, y, 0}, {width - kCellSpacing, height - kCellSpacing}};
}

void CheatBoardController::Initialize() {
    Clear();
    const std::optional<BoardSettings> size = BoardSize();
    if (!size) {
        return;
    }
    Owner().SetActive(true);
    for (int row = 0; row < size->Rows; ++row) {
        for (int column = 0; column < size->Columns; ++column) {
            CheatCell* cell = MakeCell<CheatCell>(_settings.cheatCell, _settings.gridContainer, "cell");
            // All cells use the same template and container, so the first failure ends the build
            // instead of being logged again for each position.
            if (cell == nullptr) {
                return;
            }
            // The name puts the column before the row: "Clone[2, 0]" is the third cell of the top
            // row.
            cell->Owner().SetName("Clone[" + std::to_string(column) + ", " + std::to_string(row) + "]");
            if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(cell->Owner())) {
                const CellGeometry geometry = CellLayout(size->Rows, size->Columns, row, column);
                rect->SetLocalPosition(geometry.localPosition);
                rect->SetSizeDelta(geometry.size);
            }
            cell->Initialize(*this, row, column, SavedPower(row, column));
            _cheatCells.push_back(cell);
        }
    }
}

void CheatBoardController::OnDonePressed() {
    // With no cells the saved board is left alone; writing could otherwise replace a grid of
    // another size with an empty one.
    if (!_cheatCells.empty()) {
        if (const std::optional<BoardSettings> size = BoardSize()) {
            WriteSavedBoard(*size);
        }
    }
    if (_settings.cheatMenuNextValuesVariable != nullptr) {
        std::vector<int> queued;
        // Entries below 1 have no value to queue and are dropped, with the order kept: 3, 0, 1
        // queues 3, 1.
        std::ranges::copy_if(_nextValues, std::back_inserter(queued), [](int value) { return value >= 1; });
        _settings.cheatMenuNextValuesVariable->Append(queued);
    }
    // The events come after both writes, so their listeners find the new board and queue in place.
    Raise(_settings.onValidateEvent);
    if (_isGameRunning) {
        Raise(_settings.gameRunningExtraEvents);
    }
    Owner().SetActive(false);
}

void CheatBoardController::OnAddNewNextBlock() {
    CheatNextCell* cell =
        MakeCell<CheatNextCell>(_settings.cheatNextCell, _settings.nextBlocksContainer, "next cell");
    if (cell == nullptr) {
        return;
    }
    // A next cell has no place on the board, so its row and column are just 0. Its starting value
    // of 0 is matched by the 0 appended to _nextValues below.
    cell->Initialize(*this, 0, 0, 0);
    _cheatNextCells.push_back(cell);
    _nextValues.push_back(0);
}

void CheatBoardController::OnCellValueUpdated(int value) {
    if (_settings.currentMaxValue == nullptr || _settings.allTimeMaxValue == nullptr) {
        CoreLogger::Error("Variables not assigned!");
        return;
    }
    // The two maximums only rise and are compared separately. With a current maximum of 5 and an
    // all-time one of 9, a value of 7 changes only the current one; lowering the cell later does
    // not bring it back down.
    if (value > _settings.currentMaxValue->Value().Value()) {
        _settings.currentMaxValue->SetValue(platform::ObscuredInt(value));
    }
    if (value > _settings.allTimeMaxValue->Value()) {
        _settings.allTimeMaxValue->SetValue(value);
    }
}

void CheatBoardController::OnNextCellValueUpdated(const CheatNextCell& cell, int value) {
    if (const std::optional<std::size_t> index = NextCellIndex(cell)) {
        _nextValues[*index] = value;
    }
}

// The cell's own object goes, not the container's child at its index: a child destroyed
// earlier in this frame is still there until the frame ends.
void CheatBoardController::DeleteNextCell(const CheatNextCell& cell) {
    const std::optional<std::size_t> index = NextCellIndex(cell);
    if (!index) {
        return;
    }
    const auto offset = static_cast<std::ptrdiff_t>(*index);
    // The same index is erased from both lists so that later entries stay paired: removing index 1
    // from 2, 5, 7 leaves 2, 7 beside the first and third cells.
    _nextValues.erase(_nextValues.begin() + offset);
    _cheatNextCells.erase(_cheatNextCells.begin() + offset);
    cell.Owner().Destroy();
}

void CheatBoardController::Clear() {
    // With both lists empty the containers are left untouched. Otherwise all their children are
    // destroyed, not just the listed cells.
    if (_cheatCells.empty() && _cheatNextCells.empty()) {
        return;
    }
    DestroyChildren(_settings.gridContainer);
    DestroyChildren(_settings.nextBlocksContainer);
    _cheatCells.clear();
    _cheatNextCells.clear();
    _nextValues.clear();
}

std::optional<BoardSettings> CheatBoardController::BoardSize() const {
    if (_settings.boardSettings == nullptr || !_settings.boardSettings->Value()) {
        CoreLogger::Error("_boardSettings not assigned");
        return std::nullopt;
    }
    // The size the board itself plays with: a stored size it cannot use gives the default.
    return _settings.boardSettings->UsableValue();
}

// A saved grid smaller than the board (one of an older board size) has no power for the
// cells it lacks; they start empty.
int CheatBoardController::SavedPower(int row, int column) const {
    if (_settings.boardDataVariable == nullptr) {
        return 0;
    }
    const std::optional<BoardStatus>& saved = _settings.boardDataVariable->Value();
    if (!saved || !saved->Data) {
        return 0;
    }
    const BoardStatus::Grid& grid = *saved->Data;
    const auto r = static_cast<std::size_t>(row);
    const auto c = static_cast<std::size_t>(column);
    // The row is checked before grid[r] is read, and the column against that row's own length, so
    // rows may differ in length. A 4 x 4 grid read for a 5 x 5 board gives 0 throughout row 4 and
    // column 4.
    return r < grid.size() && c < grid[r].size() ? grid[r][c].PowerOfTwo : 0;
}

// Without a saved grid of the board's size, one is made: the editor holds every cell of
// the board, so what it shows becomes the whole saved board.
void CheatBoardController::WriteSavedBoard(const BoardSettings& size) {
    if (_settings.boardDataVariable == nullptr) {
        CoreLogger::Error("_boardDataVariable not assigned");
        return;
    }
    // The reference lets the stored board be changed in place; SetDirty follows once, after all
    // cells are copied.
    std::optional<BoardStatus>& saved = _settings.boardDataVariable->ValueForEdit();
    if (!saved || !saved->HasGridOfSize(size.Rows, size.Columns)) {
        saved = BoardStatus{BoardStatus::ZeroGrid(size.Rows, size.Columns)};
    }
    BoardStatus::Grid& grid = *saved->Data;
    for (const CheatCell* cell : _cheatCells) {
        const Board::BlockInternalData& data = cell->blockInternalData();
        // The size is read again at Done and may differ from the one the cells were built for. If
        // 5 x 5 cells meet a 4 x 4 size, those in row 4 or column 4 are left out.
        if (data.Row < size.Rows && data.Column < size.Columns) {
            grid[static_cast<std::size_t>(data.Row)][static_cast<std::size_t>(data.Column)] = data;
        }
    }
    _settings.boardDataVariable->SetDirty();
}

// The cell component is looked up on the new instance itself. When it is missing, the instance is
// destroyed again, so a failed call leaves no stray object in the container.
template <class Cell>
Cell* CheatBoardController::MakeCell(const engine::Prefab* cellTemplate, engine::ui::RectTransform* container,
                                     const char* what) {
    if (cellTemplate == nullptr || container == nullptr) {
        CoreLogger::Error(std::string("no template or container for a ") + what, {"CheatBoardController"});
        return nullptr;
    }
    engine::SceneObject& instance = container->Owner().Instantiate(*cellTemplate);
    Cell* cell = instance.GetComponent<Cell>();
    if (cell == nullptr) {
        CoreLogger::Error(std::string("the ") + what + " template makes no cell", {"CheatBoardController"});
        instance.Destroy();
        return nullptr;
    }
    if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(instance)) {
        // A scale of 1 keeps the size set from CellLayout from being stretched by the instance's
        // own scale.
        rect->SetLocalScale({1, 1, 1});
    }
    return cell;
}

std::optional<std::size_t> CheatBoardController::NextCellIndex(const CheatNextCell& cell) const {
    // Cells are matched by address, so two cells holding the same value stay distinct.
    const auto found = std::ranges::find(_cheatNextCells, &cell);
    if (found == _cheatNextCells.end()) {
        CoreLogger::Error("NextCell not in the list!");
        return std::nullopt;
    }
    const auto index = static_cast<std::size_t>(found - _cheatNextCells.begin());
    // Callers use the index on _nextValues without checking it again, so it must be valid there as
    // well as in the cell list.
    if (index >= _nextValues.size()) {
        CoreLogger::Error("Out of bounds index");
        return std::nullopt;
    }
    return index;
}

} // namespace Kestrion::Tallyworks::CheatBoard
