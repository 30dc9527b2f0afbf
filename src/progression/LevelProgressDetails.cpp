/*
 * Turns level-table rows and their requirement kinds into text for logs, and defines the JSON form
 * of a row. ToString leans on CompleteLevelRequirementsName for the kind, so a kind added there
 * shows in the logged rows too.
 */
#include "progression/LevelProgressDetails.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <string>

std::string CompleteLevelRequirementsName(CompleteLevelRequirements requirements) {
    switch (requirements) {
    case CompleteLevelRequirements::None:
        return "None";
    case CompleteLevelRequirements::NumberOfBlocksRemoved:
        return "NumberOfBlocksRemoved";
    case CompleteLevelRequirements::NumberOfMerges:
        return "NumberOfMerges";
    case CompleteLevelRequirements::NumberOfCombos:
        return "NumberOfCombos";
    case CompleteLevelRequirements::NumberOfBlocksAndMerges:
        return "NumberOfBlocksAndMerges";
    case CompleteLevelRequirements::NumberOfBlocksAndCombos:
        return "NumberOfBlocksAndCombos";
    case CompleteLevelRequirements::NumberOfMergesAndCombos:
        return "NumberOfMergesAndCombos";
    case CompleteLevelRequirements::All:
        return "All";
    }
    // An enum with a fixed underlying type can hold any 32-bit number, so a stored or remote value
    // such as 9 gets past the cases and comes back as "9". With no default case, compilers can
    // warn when an enumerator is added without a name here.
    return std::to_string(static_cast<std::int32_t>(requirements));
}

std::string LevelProgressDetails::ToString() const {
    return "[LevelProgressDetails] - CompleteLevelRequirements: " +
           CompleteLevelRequirementsName(CompleteRequirements) +
           "\nNumberOfBlocksPlaced: " + std::to_string(NumberOfBlocksRemoved) +
           "\nNumberOfMerges: " + std::to_string(NumberOfMerges) +
           "\nNumberOfCombos: " + std::to_string(NumberOfCombos);
}

TALLYWORKS_JSON_RECORD_DEFINE(LevelProgressDetails, Level, CompleteRequirements, NumberOfBlocksRemoved,
                              NumberOfMerges, NumberOfCombos)
