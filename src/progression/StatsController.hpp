#pragma once

#include "competition/race/EpicRaceState.hpp"

namespace Kestrion::Tallyworks::Utils {

// The game's running counts that the board adds to after every merge.
// To be completed: this form keeps only the counters the board writes, in memory; the
// persisted counter variables, the experience-level and ad counters and the race record
// join with the statistics and the race.
class StatsController {
public:
    // Once per merge outside the scripted tutorial.
    void UpdateMergesCount() { ++_mergesCount; }
    // Every block of the chain, the merged one included.
    void UpdateBlocksRemoved(int count) {
        _blocksRemoved += count;
        _blocksRemovedAfterLastUnlock += count;
    }
    // The race's merge meter grows only while a race runs.
    void TryUpdateEpicRaceMergeCount(int count) {
        if (_epicRaceState == EpicRaceState::InProgress) {
            _epicRacesMergesCount += count;
        }
    }
    void ResetForGameStart() { _blocksRemoved = 0; }
    void ResetBlocksPlacedAfterLastUnlock() { _blocksRemovedAfterLastUnlock = 0; }

    // Stands in for the race record's state until the race is built.
    void SetEpicRaceState(EpicRaceState state) { _epicRaceState = state; }

    int MergesCount() const { return _mergesCount; }
    int BlocksRemoved() const { return _blocksRemoved; }
    int BlocksRemovedAfterLastUnlock() const { return _blocksRemovedAfterLastUnlock; }
    int EpicRacesMergesCount() const { return _epicRacesMergesCount; }

private:
    EpicRaceState _epicRaceState = EpicRaceState::Locked;
    int _mergesCount = 0;
    int _blocksRemoved = 0;
    int _blocksRemovedAfterLastUnlock = 0;
    int _epicRacesMergesCount = 0;
};

} // namespace Kestrion::Tallyworks::Utils
