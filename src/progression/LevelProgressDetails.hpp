#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"

#include <cstdint>
#include <string>
#include <string_view>

// Which of a level's three counts make progress. The numbers are remote and stored data.
enum class CompleteLevelRequirements : std::int32_t {
    None = 0,
    NumberOfBlocksRemoved = 1,
    NumberOfMerges = 2,
    NumberOfCombos = 3,
    NumberOfBlocksAndMerges = 4,
    NumberOfBlocksAndCombos = 5,
    NumberOfMergesAndCombos = 6,
    All = 7,
};

// The enumerator's name; the number for a value outside the list.
std::string CompleteLevelRequirementsName(CompleteLevelRequirements requirements);

// One row of the level table: the target of every level up to `Level` (0-based, compared
// with the stored level) that no earlier row covers.
struct LevelProgressDetails {
    int Level = 0;
    CompleteLevelRequirements CompleteRequirements = CompleteLevelRequirements::None;
    int NumberOfBlocksRemoved = 0;
    int NumberOfMerges = 0;
    int NumberOfCombos = 0;

    // The form logs show.
    std::string ToString() const;

    friend bool operator==(const LevelProgressDetails&, const LevelProgressDetails&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(LevelProgressDetails)
