#pragma once

#include "analytics/IGameStatistics.hpp"
#include "competition/race/EpicRaceState.hpp"

#include <array>

class IntVariable;

namespace Kestrion::Tallyworks::Utils {

// The game's running counts: blocks removed, merges and combos, each for the current game,
// the current experience level, since the last interstitial and since install, plus the
// race's merge meter and the player's level. The board adds to them after every merge; the
// ad rules, the analytics bridge, the experience rules and the race read them and reset
// parts of them. Every write goes through the counter's variable, so it is saved with the
// variable's group and its listeners hear of it in the next frame.
class StatsController : public Analytics::IGameStatistics {
public:
    // The counter variables, made and persisted by the composition root. The current-level
    // time is the one the gameplay-time counter advances, and the all-time blocks counter
    // is the one the analytics bridge advances: this class only reads and resets those two.
    struct Counters {
        // 0-based; the experience rules write it.
        IntVariable* currentLevel = nullptr;
        IntVariable* blocksRemoved = nullptr;
        IntVariable* blocksRemovedAfterLastUnlock = nullptr;
        IntVariable* blocksRemovedSinceLastAd = nullptr;
        IntVariable* currentXpBlocksRemoved = nullptr;
        IntVariable* currentGameBlocksRemoved = nullptr;
        IntVariable* allTimeBlocksRemoved = nullptr;
        IntVariable* mergesCountSinceLastAd = nullptr;
        IntVariable* currentXPLevelMergesCount = nullptr;
        IntVariable* allTimeMergesCount = nullptr;
        IntVariable* epicRacesMergesCount = nullptr;
        IntVariable* combosCountSinceLastAd = nullptr;
        IntVariable* currentXPLevelCombosCount = nullptr;
        IntVariable* highCombosCount = nullptr;
        IntVariable* currentXPLevelTimePassed = nullptr;
    };

    // Each counter of Counters with its name, for checks and walks over all of them.
    struct CounterField {
        IntVariable* Counters::*member;
        const char* name;
    };
    static const std::array<CounterField, 15> kCounterFields;

    // Throws std::invalid_argument naming the first counter that is not wired.
    explicit StatsController(Counters counters);

    // Once per merge outside the scripted tutorial.
    void UpdateMergesCount();
    // Every block of the chain, the merged one included. A negative count is refused
    // (logged): it would take blocks back from every counter.
    void UpdateBlocksRemoved(int count);
    // The race's merge meter grows only while a race runs; a negative count is refused.
    void TryUpdateEpicRaceMergeCount(int count);
    // Every chain that counts as a combo.
    void UpdateCombosCount();
    // Every combo that plays the celebration.
    void UpdateHighCombosCount();

    void ResetForGameStart();
    // A new game and the end of a gameplay-interrupting interstitial.
    void ResetAdData();
    // After each level-up: the finished level's blocks, merges and time become the report
    // snapshots, then the current-level counters start again from 0.
    void ResetXPData();
    void ResetBlocksPlacedAfterLastUnlock();

    // Stands in for the race record's state until the race is built.
    void SetEpicRaceState(EpicRaceState state) { _epicRaceState = state; }

    // The variables themselves, for the experience rules and the race to listen to.
    IntVariable& CurrentXPLevelBlocksRemoved() const { return *_counters.currentXpBlocksRemoved; }
    IntVariable& CurrentXPLevelMergesCount() const { return *_counters.currentXPLevelMergesCount; }
    IntVariable& CurrentXPLevelCombosCount() const { return *_counters.currentXPLevelCombosCount; }
    IntVariable& EpicRacesMergesCount() const { return *_counters.epicRacesMergesCount; }

    // Analytics::IGameStatistics.
    int ReportLevel() const override;
    int ReportLevelTime() const override { return _reportLevelTime; }
    int ReportCurrentXPLevelBlocks() const override { return _reportCurrentXPLevelBlocks; }
    int ReportCurrentXPMerges() const override { return _reportCurrentXPMerges; }
    int CurrentXPLevelTime() const override;
    int AllTimeBlocksRemoved() const override;
    int AllTimeMergesCount() const override;
    int BlocksRemovedSinceLastAd() const override;
    int MergesCountSinceLastAd() const override;
    int CombosCountSinceLastAd() const override;

private:
    Counters _counters;
    EpicRaceState _epicRaceState = EpicRaceState::Locked;
    // In memory only: 0 until the first level-up of the run.
    int _reportLevelTime = 0;
    int _reportCurrentXPLevelBlocks = 0;
    int _reportCurrentXPMerges = 0;
};

} // namespace Kestrion::Tallyworks::Utils
