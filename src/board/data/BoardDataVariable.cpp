/*
 * Builds and checks the grid of the saved board and converts the record to and from JSON. The
 * overloads for the two JSON types forward to one pair of templates, so both keep the same form.
 */
#include "board/data/BoardDataVariable.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::ScriptableObjects {

BoardStatus::Grid BoardStatus::ZeroGrid(int rows, int columns) {
    // Both sizes must not be negative: the cast would turn -1 into an enormous count.
    return Grid(static_cast<std::size_t>(rows),
                std::vector<Board::BlockInternalData>(static_cast<std::size_t>(columns)));
}

bool BoardStatus::HasGridOfSize(int rows, int columns) const {
    // Data is tested first, so the grid is only dereferenced when there is one. Each row is
    // measured on its own because a vector of vectors can hold rows of different lengths.
    return Data && Data->size() == static_cast<std::size_t>(rows) &&
           std::ranges::all_of(
               *Data, [columns](const auto& row) { return row.size() == static_cast<std::size_t>(columns); });
}

namespace {

template <class BasicJsonType>
void WriteStatus(BasicJsonType& json, const BoardStatus& status) {
    json = BasicJsonType::object();
    json["Data"] = status.Data ? BasicJsonType(*status.Data) : BasicJsonType(nullptr);
}
template <class BasicJsonType>
void ReadStatus(const BasicJsonType& json, BoardStatus& status) {
    // Throws when the JSON is not an object, before the status has been touched.
    const auto& members = json.template get_ref<const typename BasicJsonType::object_t&>();
    const auto data = members.find("Data");
    if (data == members.end() || data->second.is_null()) {
        status.Data.reset();
    } else {
        // The whole grid is converted before it is assigned, so a cell that fails to convert
        // leaves the earlier grid in place.
        status.Data = data->second.template get<BoardStatus::Grid>();
    }
}

} // namespace

void to_json(platform::Json& json, const BoardStatus& status) {
    WriteStatus(json, status);
}
void to_json(platform::OrderedJson& json, const BoardStatus& status) {
    WriteStatus(json, status);
}
void from_json(const platform::Json& json, BoardStatus& status) {
    ReadStatus(json, status);
}
void from_json(const platform::OrderedJson& json, BoardStatus& status) {
    ReadStatus(json, status);
}
TALLYWORKS_JSON_TEXT_DEFINE(BoardStatus)

} // namespace Kestrion::Tallyworks::ScriptableObjects
