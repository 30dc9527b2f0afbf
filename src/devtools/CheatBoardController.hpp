#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

class BoardSettings_Configurable;
class IntVariable;
class Obscured_IntVariable;
struct BoardSettings;

namespace engine {
class SceneObject;
struct Prefab;
} // namespace engine
namespace engine::ui {
class RectTransform;
}
namespace Kestrion::Tallyworks::ScriptableObjects {
class BoardDataVariable;
}

namespace Kestrion::Tallyworks::CheatBoard {

class CheatCell;
class CheatMenuNextValuesVariable;
class CheatNextCell;

struct CheatBoardControllerSettings {
    // Templates whose root object carries a CheatCell and a CheatNextCell.
    const engine::Prefab* cheatCell = nullptr;
    const engine::Prefab* cheatNextCell = nullptr;
    engine::ui::RectTransform* gridContainer = nullptr;
    engine::ui::RectTransform* nextBlocksContainer = nullptr;
    // The highest power of this game and of all time, raised to any higher power typed in.
    Obscured_IntVariable* currentMaxValue = nullptr;
    IntVariable* allTimeMaxValue = nullptr;
    const BoardSettings_Configurable* boardSettings = nullptr;
    ScriptableObjects::BoardDataVariable* boardDataVariable = nullptr;
    CheatMenuNextValuesVariable* cheatMenuNextValuesVariable = nullptr;
    // Raised by Done: the board is to be read again from the saved board.
    std::function<void()> onValidateEvent;
    // Raised by Done as well while a game is running.
    std::function<void()> gameRunningExtraEvents;
};

// The board editor: one cell per board cell, filled from the saved board, and a list of
// values for the next blocks. Done writes the cells into the saved board and the values
// into the persisted queue. The editor is this component's object, shown while editing.
class CheatBoardController : public engine::Component {
public:
    explicit CheatBoardController(CheatBoardControllerSettings settings);

    // Opens the editor on the saved board, with no next values.
    void Initialize();
    void SetGameRunningStatus(bool isGameRunning) { _isGameRunning = isGameRunning; }
    void OnDonePressed();
    void OnAddNewNextBlock();

    void OnCellValueUpdated(int value);
    void OnNextCellValueUpdated(const CheatNextCell& cell, int value);
    void DeleteNextCell(const CheatNextCell& cell);

    const std::vector<CheatCell*>& Cells() const { return _cheatCells; }
    const std::vector<CheatNextCell*>& NextCells() const { return _cheatNextCells; }
    const std::vector<int>& NextValues() const { return _nextValues; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    static constexpr float _boardWidth = 1000.0f;
    static constexpr float _boardHeight = 1000.0f;
    // How much smaller than its share of the board each cell is drawn.
    static constexpr float kCellSpacing = 10.0f;

    // Where the cell at (row, column) of a rows x columns board sits in the grid
    // container (its centre) and how big it is drawn.
    struct CellGeometry {
        engine::Vector3 localPosition;
        engine::Vector2 size;
    };
    static CellGeometry CellLayout(int rows, int columns, int row, int column);

    void Clear();
    // The board size, or nothing (logged) without board settings.
    std::optional<BoardSettings> BoardSize() const;
    int SavedPower(int row, int column) const;
    void WriteSavedBoard(const BoardSettings& size);
    // A fresh template instance under `container` with its cell component, or null (logged).
    template <class Cell>
    Cell* MakeCell(const engine::Prefab* cellTemplate, engine::ui::RectTransform* container,
                   const char* what);
    // The cell's place in the next-values list, or nothing (logged).
    std::optional<std::size_t> NextCellIndex(const CheatNextCell& cell) const;

    CheatBoardControllerSettings _settings;
    std::vector<CheatCell*> _cheatCells;
    std::vector<CheatNextCell*> _cheatNextCells;
    std::vector<int> _nextValues;
    bool _isGameRunning = false;
};

} // namespace Kestrion::Tallyworks::CheatBoard
