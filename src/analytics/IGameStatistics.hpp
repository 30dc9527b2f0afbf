#pragma once

namespace Kestrion::Tallyworks::Analytics {

// What the analytics bridge reads of the game's statistics for its level-up and
// interstitial reports. The statistics controller provides it.
class IGameStatistics {
public:
    virtual ~IGameStatistics() = default;

    // The level as shown (from 1).
    virtual int ReportLevel() const = 0;
    // Snapshots of the level just completed.
    virtual int ReportLevelTime() const = 0;
    virtual int ReportCurrentXPLevelBlocks() const = 0;
    virtual int ReportCurrentXPMerges() const = 0;
    // Gameplay seconds of the current experience level so far.
    virtual int CurrentXPLevelTime() const = 0;
    virtual int AllTimeBlocksRemoved() const = 0;
    virtual int AllTimeMergesCount() const = 0;
    virtual int BlocksRemovedSinceLastAd() const = 0;
    virtual int MergesCountSinceLastAd() const = 0;
    virtual int CombosCountSinceLastAd() const = 0;
};

} // namespace Kestrion::Tallyworks::Analytics
