/*
 * Turns the current level's counts of removed blocks, merges and combos into a level progress and
 * raises the level when that progress is high enough. A counter's handler calls UpdateProgress,
 * which measures the counts against the stored target and passes the result to SetCompletion. A
 * level-up happens in SetCompletion: it reports the finished level, increments it and resets the
 * counters. The target stays the old level's until FindProgressTarget runs again, which a silent
 * level-up does at once.
 */
#include "progression/XpManager.hpp"

#include "analytics/AnalyticsBridge.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/AddToCounter.hpp"
#include "progression/LevelProgressSettings.hpp"
#include "progression/StatsController.hpp"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace {

using Requirements = CompleteLevelRequirements;

// Runs in the constructor's initializer, before anything is stored, so the other methods use these
// three pointers without a null check. The remaining references may be null and are tested where
// they are used.
XpManager::References RequireWired(XpManager::References references) {
    if (references.statsController == nullptr || references.currentLevelVariable == nullptr ||
        references.currentLevelProgressVariable == nullptr) {
        throw std::invalid_argument(
            "[XpManager] - the statistics, the level and the progress variable must be wired");
    }
    return references;
}

bool IsOneOf(Requirements requirements, std::initializer_list<Requirements> kinds) {
    return std::ranges::find(kinds, requirements) != kinds.end();
}

} // namespace

XpManager::XpManager(References references) : _refs(RequireWired(references)) {}

void XpManager::OnEnable() {
    if (_refs.levelProgressSettings != nullptr) {
        _refs.levelProgressSettings->Subscribe(engine::Bind<&XpManager::HandleLevelUpStatusChanged>(this));
    }
    Kestrion::Tallyworks::Utils::StatsController& stats = *_refs.statsController;
    stats.CurrentXPLevelBlocksRemoved().Subscribe(engine::Bind<&XpManager::HandleBlocksRemoved>(this));
    stats.CurrentXPLevelMergesCount().Subscribe(engine::Bind<&XpManager::HandleMerges>(this));
    stats.CurrentXPLevelCombosCount().Subscribe(engine::Bind<&XpManager::HandleCombos>(this));
}

// A subscription added to OnEnable needs its counterpart here, with the same method and object, or
// the handler stays attached after the unload.
void XpManager::OnDisable() {
    if (_refs.levelProgressSettings != nullptr) {
        _refs.levelProgressSettings->Unsubscribe(engine::Bind<&XpManager::HandleLevelUpStatusChanged>(this));
    }
    Kestrion::Tallyworks::Utils::StatsController& stats = *_refs.statsController;
    stats.CurrentXPLevelBlocksRemoved().Unsubscribe(engine::Bind<&XpManager::HandleBlocksRemoved>(this));
    stats.CurrentXPLevelMergesCount().Unsubscribe(engine::Bind<&XpManager::HandleMerges>(this));
    stats.CurrentXPLevelCombosCount().Unsubscribe(engine::Bind<&XpManager::HandleCombos>(this));
}

void XpManager::FindProgressTarget() {
    // The table can be missing in two ways, an unwired variable or a variable without a value. An
    // empty list counts as missing too, since rows.back() needs at least one row.
    const std::optional<LevelProgressSettings>* table =
        _refs.levelProgressSettings != nullptr ? &_refs.levelProgressSettings->Value() : nullptr;
    if (table == nullptr || !table->has_value() || (*table)->LevelDetailsList.empty()) {
        CoreLogger::Error("Invalid level progress configuration");
        // The requirement stays as it was: on a fresh start that is None, which makes no progress.
        _currenLevelProgressDetails.Level = 1;
        // With a requirement that counts blocks, 50 removed blocks now give 0.5. The zeros for
        // merges and combos drop out of a combined mean.
        _currenLevelProgressDetails.NumberOfBlocksRemoved = 100;
        _currenLevelProgressDetails.NumberOfMerges = 0;
        _currenLevelProgressDetails.NumberOfCombos = 0;
        UpdateProgress();
        return;
    }
    const std::vector<LevelProgressDetails>& rows = (*table)->LevelDetailsList;
    // The rows must be in ascending order of Level. With rows for 2, 5 and 10, level 3 takes the
    // row for 5, level 10 its own and level 11 the row for 10 again.
    const int level = _refs.currentLevelVariable->Value();
    // Past the last row the last row goes on for ever; otherwise a row serves every level up
    // to its own. The last row qualifies whenever the search runs, so it always finds one.
    SetCurrentLevelProgressDetails(
        rows.back().Level < level ? rows.back()
                                  : *std::ranges::find_if(rows, [level](const LevelProgressDetails& row) {
                                        return row.Level >= level;
                                    }));
    UpdateProgress();
}

void XpManager::SetCurrentLevelProgressDetails(const LevelProgressDetails& details) {
    _currenLevelProgressDetails = details;
    CoreLogger::Info("New Target: " + details.ToString(), {"XpManager"});
}

void XpManager::UpdateProgress() {
    if (const std::optional<float> progress = ProgressOfTarget()) {
        SetCompletion(*progress);
    }
}

std::optional<float> XpManager::ProgressOfTarget() const {
    const Kestrion::Tallyworks::Utils::StatsController& stats = *_refs.statsController;
    const int blocks = stats.CurrentXPLevelBlocksRemoved().Value();
    const int merges = stats.CurrentXPLevelMergesCount().Value();
    const int combos = stats.CurrentXPLevelCombosCount().Value();
    const LevelProgressDetails& target = _currenLevelProgressDetails;
    switch (target.CompleteRequirements) {
    case Requirements::NumberOfBlocksRemoved:
        return GetProgress(blocks, target.NumberOfBlocksRemoved);
    case Requirements::NumberOfMerges:
        return GetProgress(merges, target.NumberOfMerges);
    case Requirements::NumberOfCombos:
        return GetProgress(combos, target.NumberOfCombos);
    case Requirements::NumberOfBlocksAndMerges:
        return GetCombinedProgress(blocks, target.NumberOfBlocksRemoved, merges, target.NumberOfMerges);
    case Requirements::NumberOfBlocksAndCombos:
        return GetCombinedProgress(blocks, target.NumberOfBlocksRemoved, combos, target.NumberOfCombos);
    case Requirements::NumberOfMergesAndCombos:
        return GetCombinedProgress(merges, target.NumberOfMerges, combos, target.NumberOfCombos);
    case Requirements::All:
        return GetCombinedProgress(blocks, target.NumberOfBlocksRemoved, merges, target.NumberOfMerges,
                                   combos, target.NumberOfCombos);
    case Requirements::None:
        break;
    }
    // No value differs from 0 here: UpdateProgress then leaves the stored progress alone, where a
    // 0 would overwrite it.
    return std::nullopt;
}

void XpManager::HandleBlocksRemoved() {
    if (IsOneOf(_currenLevelProgressDetails.CompleteRequirements,
                {Requirements::NumberOfMerges, Requirements::NumberOfCombos,
                 Requirements::NumberOfMergesAndCombos})) {
        return;
    }
    UpdateProgress();
}

// Besides the kinds without merges, a count above the requirement is skipped, since GetProgress
// clamps that ratio at 1. With a requirement of 5 the fifth merge still recomputes and the sixth
// does not.
void XpManager::HandleMerges() {
    if (IsOneOf(_currenLevelProgressDetails.CompleteRequirements,
                {Requirements::NumberOfBlocksRemoved, Requirements::NumberOfCombos,
                 Requirements::NumberOfBlocksAndCombos}) ||
        _refs.statsController->CurrentXPLevelMergesCount().Value() >
            _currenLevelProgressDetails.NumberOfMerges) {
        return;
    }
    UpdateProgress();
}

void XpManager::HandleCombos() {
    if (IsOneOf(_currenLevelProgressDetails.CompleteRequirements,
                {Requirements::NumberOfBlocksRemoved, Requirements::NumberOfMerges,
                 Requirements::NumberOfBlocksAndMerges}) ||
        _refs.statsController->CurrentXPLevelCombosCount().Value() >
            _currenLevelProgressDetails.NumberOfCombos) {
        return;
    }
    UpdateProgress();
}

float XpManager::Completion() const {
    return _refs.currentLevelProgressVariable->Value();
}

// The progress is stored before the test, so the variable holds the full value first and the reset
// to 0 comes after it. With 200 blocks required, the 199th gives 0.995 and already completes the
// level.
void XpManager::SetCompletion(float value) {
    _refs.currentLevelProgressVariable->SetValue(value);
    if (value < kLevelUpProgress) {
        return;
    }
    CoreLogger::Info("Level up", {"XpManager", "Completion"});
    _onLevelCompletedEvent.Invoke(_refs.currentLevelVariable->Value());
    Kestrion::Tallyworks::Utils::AddToCounter(*_refs.currentLevelVariable, 1);
    // Comes before the silent path, because that one measures the counters against the new target
    // and would otherwise use the finished level's counts.
    ResetDataAfterLevelUp();
    // An unwired switch counts as on: the level-up is not silent, and the new target waits for a
    // later FindProgressTarget call.
    if (_refs.levelUpStatus != nullptr && !_refs.levelUpStatus->Value()) {
        HandleSilentLevelUp();
    }
}

void XpManager::ResetDataAfterLevelUp() {
    _refs.currentLevelProgressVariable->SetValue(0.0f);
    _refs.statsController->ResetXPData();
}

void XpManager::HandleSilentLevelUp() {
    _refs.currentLevelProgressVariable->SetValue(0.0f);
    FindProgressTarget();
    // Reported before the second reset, which zeroes the snapshots: the report is about
    // the level just finished, and its time, blocks and merges are only in them now.
    if (_refs.analyticsBridge != nullptr) {
        _refs.analyticsBridge->LogSilentLevelUp();
    }
    ResetDataAfterLevelUp();
}

float XpManager::GetProgress(int count, int requirement) {
    // Dividing by 0 would give infinity for a positive count, which the clamp would turn into a
    // finished level.
    if (requirement == 0) {
        return 0.0f;
    }
    return std::clamp(static_cast<float>(count) / static_cast<float>(requirement), 0.0f, 1.0f);
}

float XpManager::GetCombinedProgress(int x, int requirementX, int y, int requirementY) {
    return MeanOfRatios({{x, requirementX}, {y, requirementY}});
}

float XpManager::GetCombinedProgress(int x, int requirementX, int y, int requirementY, int z,
                                     int requirementZ) {
    return MeanOfRatios({{x, requirementX}, {y, requirementY}, {z, requirementZ}});
}

// The clamp in each ratio means a surplus in one cannot make up for another: 200 of 100 blocks and
// 0 of 4 merges give 0.5.
float XpManager::MeanOfRatios(std::initializer_list<std::pair<int, int>> countsAndRequirements) {
    const bool anyNegative =
        std::ranges::any_of(countsAndRequirements, [](const auto& part) { return part.second < 0; });
    float sum = 0.0f;
    int parts = 0;
    for (const auto& [count, requirement] : countsAndRequirements) {
        // 50 of 100 blocks with a merge requirement of 0 give 0.5, since only the blocks are
        // averaged. With a merge requirement of -1 both parts count, the merges as 0, and the mean
        // is 0.25.
        if (anyNegative || requirement > 0) {
            sum += GetProgress(count, requirement);
            ++parts;
        }
    }
    return parts == 0 ? 0.0f : sum / static_cast<float>(parts);
}
