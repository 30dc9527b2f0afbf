/*
 * Loads the start-from offer from its designer table and defines the JSON records of the list and
 * its options.
 */
#include "board/StartFromValueList.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

namespace Kestrion::Tallyworks::Board {

std::optional<StartFromValueList> StartFromValueList::Load(const engine::Resources& resources) {
    return LoadDesignerTable<StartFromValueList>(resources, kResourceName, "StartFromValueList");
}

// A new member has to be listed here to be part of its record.
TALLYWORKS_JSON_RECORD_DEFINE(StartFromValue, StartPowerOfTwo, Price)
TALLYWORKS_JSON_RECORD_DEFINE(StartFromValueList, RequiredAllTimeMaxBlockUnlocked, Items)

} // namespace Kestrion::Tallyworks::Board
