#pragma once

#include "board/cell/BoardBlock.hpp"
#include "board/data/BoardData.hpp"

#include <optional>
#include <utility>

namespace testsupport {

using BoardChain =
    std::pair<Kestrion::Tallyworks::Board::Cell::BoardBlock*, Kestrion::Tallyworks::Board::Cell::BoardBlock*>;

// Two neighbouring blocks of one power, the first found from the top left; none once no
// move is left.
inline std::optional<BoardChain> EqualNeighbours(const Kestrion::Tallyworks::Board::Data::BoardData& board) {
    for (int row = 0; row < board.Rows(); ++row) {
        for (int column = 0; column < board.Columns(); ++column) {
            const int power = board.GetValueAtPosition(row, column);
            if (power <= 0) {
                continue;
            }
            const auto neighbours = board.GetNeighborsWithValue(row, column, power);
            if (neighbours && !neighbours->empty()) {
                return BoardChain{board.CellAt(row, column)->Block, neighbours->front()};
            }
        }
    }
    return std::nullopt;
}

} // namespace testsupport
