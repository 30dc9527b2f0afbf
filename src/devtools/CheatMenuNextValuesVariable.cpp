/*
 * Defines the JSON form of NextCheatValues, with NextValues as its one field.
 */
#include "devtools/CheatMenuNextValuesVariable.hpp"

#include "framework/serializers/JsonRecord.hpp"

namespace Kestrion::Tallyworks::CheatBoard {

TALLYWORKS_JSON_RECORD_DEFINE(NextCheatValues, NextValues)

} // namespace Kestrion::Tallyworks::CheatBoard
