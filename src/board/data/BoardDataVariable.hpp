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
template <class BasicJsonType>
void to_json(BasicJsonType& json, const BoardStatus& status) {
    json = BasicJsonType::object();
    json["Data"] = status.Data ? BasicJsonType(*status.Data) : BasicJsonType(nullptr);
}
template <class BasicJsonType>
void from_json(const BasicJsonType& json, BoardStatus& status) {
    const auto& members = json.template get_ref<const typename BasicJsonType::object_t&>();
    const auto data = members.find("Data");
    if (data == members.end() || data->second.is_null()) {
        status.Data.reset();
    } else {
        status.Data = data->second.template get<BoardStatus::Grid>();
    }
}

// The persisted saved board; the whole board is one compact JSON text.
class BoardDataVariable : public ReactiveVariable_CustomSerialized<std::optional<BoardStatus>,
                                                                   CustomSerializer_JSONRecord<BoardStatus>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::ScriptableObjects
