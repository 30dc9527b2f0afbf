#include "board/StartFromValueList.hpp"

#include "framework/serializers/DesignerTable.hpp"

namespace Kestrion::Tallyworks::Board {

std::optional<StartFromValueList> StartFromValueList::Load(const engine::Resources& resources) {
    return LoadDesignerTable<StartFromValueList>(resources, kResourceName, "StartFromValueList");
}

} // namespace Kestrion::Tallyworks::Board
