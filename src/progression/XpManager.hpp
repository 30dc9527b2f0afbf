#pragma once

#include "engine/Callback.hpp"
#include "engine/Trackable.hpp"
#include "progression/LevelProgressDetails.hpp"

#include <initializer_list>
#include <optional>
#include <utility>

class BoolVariable;
class FloatVariable;
class IntVariable;
class LevelProgressVariable;

namespace Kestrion::Tallyworks::Analytics {
class AnalyticsBridge;
}
namespace Kestrion::Tallyworks::Utils {
class StatsController;
}

// The experience rules: the current level's counters of the statistics against the level
// table's target give a progress from 0 to 1, and a progress of 0.99 or more raises the
// level. A level-up is announced with the level just completed; the bar queues the
// level-up popup, and the target of the new level is chosen when that popup closes.
class XpManager : public engine::Trackable {
public:
    struct References {
        // Without a table (or with an empty one) a fallback target is patched in, logged.
        LevelProgressVariable* levelProgressSettings = nullptr;
        Kestrion::Tallyworks::Utils::StatsController* statsController = nullptr;
        // The 0-based level, the statistics' level variable.
        IntVariable* currentLevelVariable = nullptr;
        FloatVariable* currentLevelProgressVariable = nullptr;
        // Optional remote switch: false makes level-ups silent.
        const BoolVariable* levelUpStatus = nullptr;
        // Optional: receives the silent level-up report.
        Kestrion::Tallyworks::Analytics::AnalyticsBridge* analyticsBridge = nullptr;
    };

    static constexpr float kLevelUpProgress = 0.99f;

    // Throws std::invalid_argument when the statistics, the level or the progress variable is missing.
    explicit XpManager(References references);

    // The asset's load and unload: listening to the level table and the current-level counters.
    void OnEnable();
    void OnDisable();

    // Chooses the target for the stored level, then recomputes the progress.
    void FindProgressTarget();
    // Recomputes the progress and stores it through SetCompletion; a target whose
    // requirement is none of the kinds that count leaves the progress as it is.
    void UpdateProgress();
    void HandleBlocksRemoved();
    void HandleMerges();
    void HandleCombos();
    // Listens to the level table.
    void HandleLevelUpStatusChanged() { FindProgressTarget(); }
    void ResetDataAfterLevelUp();
    void HandleSilentLevelUp();

    // count / requirement clamped to 0..1; 0 for a requirement of 0.
    static float GetProgress(int count, int requirement);
    // The mean of the ratios whose requirement is positive (0 when none is); with a
    // negative requirement among them, the mean of all of them.
    static float GetCombinedProgress(int x, int requirementX, int y, int requirementY);
    static float GetCombinedProgress(int x, int requirementX, int y, int requirementY, int z,
                                     int requirementZ);

    const LevelProgressDetails& CurrentLevelProgressDetails() const { return _currenLevelProgressDetails; }
    void SetCurrentLevelProgressDetails(const LevelProgressDetails& details);

    float Completion() const;
    // Stores the progress; at kLevelUpProgress or more the level goes up.
    void SetCompletion(float value);

    // Raised at every level-up with the level just completed (0-based, before the increment).
    engine::Event<int>& OnLevelCompletedEvent() { return _onLevelCompletedEvent; }

private:
    std::optional<float> ProgressOfTarget() const;
    static float MeanOfRatios(std::initializer_list<std::pair<int, int>> countsAndRequirements);

    References _refs;
    LevelProgressDetails _currenLevelProgressDetails;
    engine::Event<int> _onLevelCompletedEvent;
};
