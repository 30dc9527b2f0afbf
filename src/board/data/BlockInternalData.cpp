/*
 * Gives a saved cell its text form, such as "[2, 3] = 5|False", and defines its JSON record with
 * the four fields listed below.
 */
#include "board/data/BlockInternalData.hpp"

#include "framework/serializers/JsonRecord.hpp"

namespace Kestrion::Tallyworks::Board {

std::string BlockInternalData::ToString() const {
    return "[" + std::to_string(Row) + ", " + std::to_string(Column) + "] = " + std::to_string(PowerOfTwo) +
           "|" + (HasEpicRaceDecoration ? "True" : "False");
}

TALLYWORKS_JSON_RECORD_DEFINE(BlockInternalData, PowerOfTwo, Row, Column, HasEpicRaceDecoration)

} // namespace Kestrion::Tallyworks::Board
