#pragma once

#include <map>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::ScriptableObjects {

// The spawn rule for one highest power on the board.
class AvailablePicksForMaxValue {
public:
    // The powers new blocks may take; a power listed twice is drawn twice as often.
    std::vector<int> AvailablePicks;
    // The power that leaves the spawn list when this highest power is reached.
    std::optional<int> RemovedPick;
    // The power that joins the spawn list when this highest power is reached.
    std::optional<int> AddedPick;
};

// The picks table: highest power to its spawn rule. Above the table the rule follows the
// highest power k: picks k - 12 to k - 7, k - 13 retired and k - 7 added.
class AvailablePicksForValueScriptableObject {
public:
    static constexpr std::string_view kResourceName = "tables/AvailablePicks";

    std::map<int, AvailablePicksForMaxValue> Value;

    std::vector<int> GetAvailablePicksForValue(int maxPowerOfTwo) const;
    std::optional<int> GetRemovedPickForValue(int maxPowerOfTwo) const;
    std::optional<int> GetAddedPickForValue(int maxPowerOfTwo) const;

    // The table from its JSON text: an array of {"MaxValue", "AvailablePicks", "RemovedPick",
    // "AddedPick"} rows, the last two optional. Nothing (after logging an error) when the
    // text is not such an array, a row has no picks or a highest power is listed twice.
    static std::optional<AvailablePicksForValueScriptableObject> FromJson(std::string_view text);
    static std::optional<AvailablePicksForValueScriptableObject> Load(const engine::Resources& resources);

private:
    static AvailablePicksForMaxValue DefaultRule(int maxPowerOfTwo);
};

} // namespace Kestrion::Tallyworks::ScriptableObjects
