/*
 * Adds to and clears a set of shared gameplay counters that live outside the class as variables.
 * The constructor refuses a set with a gap, which is why the methods dereference the pointers
 * unchecked. Each event method feeds several counters at once, because the same event is counted
 * over different spans (since the last ad, within an XP level, of all time). The reset methods
 * then clear the counters of one span each, and some counters belong to more than one reset.
 */
#include "progression/StatsController.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/AddToCounter.hpp"

#include <stdexcept>
#include <string>
#include <utility>

namespace Kestrion::Tallyworks::Utils {
namespace {

StatsController::Counters RequireWired(StatsController::Counters counters) {
    // Walks the table of member pointers, so the exception can name the first missing counter.
    for (const StatsController::CounterField& field : StatsController::kCounterFields) {
        if (counters.*field.member == nullptr) {
            throw std::invalid_argument(std::string("[StatsController] - the counter ") + field.name +
                                        " is not wired");
        }
    }
    return counters;
}

// Returns true when the count was refused, so callers leave on true. Zero is accepted.
bool RefuseNegative(int count, const char* operation) {
    if (count >= 0) {
        return false;
    }
    CoreLogger::Error(std::string(operation) + " refused a negative count: " + std::to_string(count),
                      {"StatsController"});
    return true;
}

} // namespace

// Drives the wiring check: a counter left out of this table would go unchecked and could be
// dereferenced as null later. The array size has to follow the number of rows, since a spare slot
// would hold a null member pointer.
const std::array<StatsController::CounterField, 15> StatsController::kCounterFields = {{
    {&Counters::currentLevel, "currentLevel"},
    {&Counters::blocksRemoved, "blocksRemoved"},
    {&Counters::blocksRemovedAfterLastUnlock, "blocksRemovedAfterLastUnlock"},
    {&Counters::blocksRemovedSinceLastAd, "blocksRemovedSinceLastAd"},
    {&Counters::currentXpBlocksRemoved, "currentXpBlocksRemoved"},
    {&Counters::currentGameBlocksRemoved, "currentGameBlocksRemoved"},
    {&Counters::allTimeBlocksRemoved, "allTimeBlocksRemoved"},
    {&Counters::mergesCountSinceLastAd, "mergesCountSinceLastAd"},
    {&Counters::currentXPLevelMergesCount, "currentXPLevelMergesCount"},
    {&Counters::allTimeMergesCount, "allTimeMergesCount"},
    {&Counters::epicRacesMergesCount, "epicRacesMergesCount"},
    {&Counters::combosCountSinceLastAd, "combosCountSinceLastAd"},
    {&Counters::currentXPLevelCombosCount, "currentXPLevelCombosCount"},
    {&Counters::highCombosCount, "highCombosCount"},
    {&Counters::currentXPLevelTimePassed, "currentXPLevelTimePassed"},
}};

StatsController::StatsController(Counters counters) : _counters(RequireWired(counters)) {}

void StatsController::UpdateMergesCount() {
    AddToCounter(*_counters.mergesCountSinceLastAd, 1);
    AddToCounter(*_counters.allTimeMergesCount, 1);
    AddToCounter(*_counters.currentXPLevelMergesCount, 1);
}

// One count goes into five spans, and a refused count changes none of them. allTimeBlocksRemoved
// is not among the five.
void StatsController::UpdateBlocksRemoved(int count) {
    if (RefuseNegative(count, "UpdateBlocksRemoved")) {
        return;
    }
    for (IntVariable* counter :
         {_counters.blocksRemoved, _counters.blocksRemovedAfterLastUnlock, _counters.blocksRemovedSinceLastAd,
          _counters.currentXpBlocksRemoved, _counters.currentGameBlocksRemoved}) {
        AddToCounter(*counter, count);
    }
}

void StatsController::TryUpdateEpicRaceMergeCount(int count) {
    // The race state is tested first, so outside a race even a negative count is dropped without
    // an error in the log.
    if (_epicRaceState != EpicRaceState::InProgress || RefuseNegative(count, "TryUpdateEpicRaceMergeCount")) {
        return;
    }
    AddToCounter(*_counters.epicRacesMergesCount, count);
}

void StatsController::UpdateCombosCount() {
    AddToCounter(*_counters.combosCountSinceLastAd, 1);
    AddToCounter(*_counters.currentXPLevelCombosCount, 1);
}

void StatsController::UpdateHighCombosCount() {
    AddToCounter(*_counters.highCombosCount, 1);
}

// Clears the ad span's block counter too, but leaves its merges and combos for ResetAdData.
void StatsController::ResetForGameStart() {
    for (IntVariable* counter : {_counters.blocksRemoved, _counters.blocksRemovedSinceLastAd,
                                 _counters.highCombosCount, _counters.currentGameBlocksRemoved}) {
        counter->SetValue(0);
    }
}

void StatsController::ResetAdData() {
    for (IntVariable* counter : {_counters.blocksRemovedSinceLastAd, _counters.mergesCountSinceLastAd,
                                 _counters.combosCountSinceLastAd}) {
        counter->SetValue(0);
    }
}

void StatsController::ResetXPData() {
    // The report values must be copied before the loop zeroes their sources. After 40 blocks and
    // 12 merges, the report fields hold 40 and 12 while the live counters restart at 0. Combos are
    // cleared without a copy.
    _reportCurrentXPLevelBlocks = _counters.currentXpBlocksRemoved->Value();
    _reportCurrentXPMerges = _counters.currentXPLevelMergesCount->Value();
    _reportLevelTime = _counters.currentXPLevelTimePassed->Value();
    for (IntVariable* counter : {_counters.currentXPLevelTimePassed, _counters.currentXpBlocksRemoved,
                                 _counters.currentXPLevelMergesCount, _counters.currentXPLevelCombosCount}) {
        counter->SetValue(0);
    }
}

// Clears the count of removed blocks, despite the word "Placed" in the name.
void StatsController::ResetBlocksPlacedAfterLastUnlock() {
    _counters.blocksRemovedAfterLastUnlock->SetValue(0);
}

int StatsController::ReportLevel() const {
    // The stored level is reported one higher: a stored 0 is reported as 1.
    return _counters.currentLevel->Value() + 1;
}

// The live time, which falls to 0 in ResetXPData; the finished level's time stays in
// _reportLevelTime.
int StatsController::CurrentXPLevelTime() const {
    return _counters.currentXPLevelTimePassed->Value();
}

int StatsController::AllTimeBlocksRemoved() const {
    return _counters.allTimeBlocksRemoved->Value();
}

int StatsController::AllTimeMergesCount() const {
    return _counters.allTimeMergesCount->Value();
}

// Returns to 0 at a game start as well as in ResetAdData, so it can cover a shorter span than the
// merge and combo counts below.
int StatsController::BlocksRemovedSinceLastAd() const {
    return _counters.blocksRemovedSinceLastAd->Value();
}

int StatsController::MergesCountSinceLastAd() const {
    return _counters.mergesCountSinceLastAd->Value();
}

int StatsController::CombosCountSinceLastAd() const {
    return _counters.combosCountSinceLastAd->Value();
}

} // namespace Kestrion::Tallyworks::Utils
