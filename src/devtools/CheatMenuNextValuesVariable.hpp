#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace Kestrion::Tallyworks::CheatBoard {

// The values the board editor queued for the next blocks, oldest first.
struct NextCheatValues {
    std::deque<int> NextValues;

    friend bool operator==(const NextCheatValues&, const NextCheatValues&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(NextCheatValues)

// The persisted queue, stored as {"NextValues":[3,5]}. Kept for other tools: no game rule
// reads it.
class CheatMenuNextValuesVariable
    : public ReactiveVariable_CustomSerialized<std::optional<NextCheatValues>,
                                               CustomSerializer_JSONRecord<NextCheatValues>> {
public:
    explicit CheatMenuNextValuesVariable(std::string key)
        : ReactiveVariable_CustomSerialized(std::move(key), NextCheatValues{}) {}

    // A full write of the queue with `values` added at its end. Unreadable stored text
    // left the queue absent; it then starts empty rather than refusing the values.
    void Append(const std::vector<int>& values) {
        NextCheatValues next = Value().value_or(NextCheatValues{});
        next.NextValues.insert(next.NextValues.end(), values.begin(), values.end());
        SetValue(std::move(next));
    }
};

} // namespace Kestrion::Tallyworks::CheatBoard
