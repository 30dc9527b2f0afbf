#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <string>

namespace Kestrion::Tallyworks::Board {

// One cell of the saved board.
struct BlockInternalData {
    int PowerOfTwo = 0; // 0 for an empty cell
    int Row = 0;
    int Column = 0;
    bool HasEpicRaceDecoration = false;

    void UpdateWithCellInternalData(const BlockInternalData& other) { *this = other; }
    // "[row, column] = power|True".
    std::string ToString() const;

    friend bool operator==(const BlockInternalData&, const BlockInternalData&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(BlockInternalData)

} // namespace Kestrion::Tallyworks::Board
