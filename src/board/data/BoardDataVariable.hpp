#pragma once

#include "board/data/BlockInternalData.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string>
#include <vector>

namespace Kestrion::Tallyworks::ScriptableObjects {

// The saved board: Data[row][column], top row and left column first; absent when no grid
// was ever stored.
struct BoardStatus {
    using Grid = std::vector<std::vector<Board::BlockInternalData>>;

    std::optional<Grid> Data;

    // A grid of `rows` x `columns` cells that are all zero.
    static Grid ZeroGrid(int rows, int columns);
    // True when Data exists and every one of its `rows` rows holds `columns` cells.
    bool HasGridOfSize(int rows, int columns) const;

    friend bool operator==(const BoardStatus&, const BoardStatus&) = default;
};

// {"Data":null} or {"Data":[[{cell},...],...]}. A missing member reads as no grid.
TALLYWORKS_JSON_RECORD_DECLARE(BoardStatus)

// The persisted saved board; the whole board is one compact JSON text.
class BoardDataVariable : public ReactiveVariable_CustomSerialized<std::optional<BoardStatus>,
                                                                   CustomSerializer_JSONRecord<BoardStatus>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::ScriptableObjects
