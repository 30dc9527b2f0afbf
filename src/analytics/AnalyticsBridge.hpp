#pragma once

#include "analytics/BlockUnlockedAdjustIds_Configurable.hpp"
#include "analytics/IGameStatistics.hpp"
#include "framework/analytics/Parameter.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Kestrion::Tallyworks::Analytics {

// The "status" texts of "game_end".
struct GameEndReason {
    // The board ran out of moves.
    static constexpr std::string_view GameOver = "game_over";
    // The player left a game in progress for a new one.
    static constexpr std::string_view Restart = "restart";
};

// The game's one analytics reporter: game happenings become analytics events (with the
// per-game counters most of them carry), attribution events and partner milestones. No
// failure of a report ever reaches the caller: it is logged as an error and the game goes
// on; counters changed before the failing send keep their change.
class AnalyticsBridge {
public:
    // Wired by the composition root; a missing counter switches off the operations that need it.
    struct References {
        Obscured_IntVariable* highestBlock = nullptr;
        IntVariable* gamesPlayed = nullptr;
        IntVariable* currentLevel = nullptr;
        IntVariable* blocksRemoved = nullptr;
        IntVariable* hammersUsed = nullptr;
        IntVariable* interstitialsShown = nullptr;
        IntVariable* startsCount = nullptr;
        IntVariable* swapsUsed = nullptr;
        IntVariable* time = nullptr;
        IntVariable* lastReportedBlocksRemoved = nullptr;
        Obscured_BigIntegerVariable* score = nullptr;
        IntVariable* allTimeBlocksRemoved = nullptr;
        IntVariable* allTimeMergesCount = nullptr;
        DateTimeVariable* lastPlayedDate = nullptr;
        IntVariable* activeDays = nullptr;
        LanguageVariable* language = nullptr;
        IntArrayVariable* reportedIds = nullptr;
        IntArrayVariable* firebaseBlockUnlockedLevels = nullptr;
        BlockUnlockedAdjustIds_Configurable* blockUnlockedAdjustIds = nullptr;
        IntVariable* zentrixReportBlockUnlockedSmall = nullptr;
        IntVariable* zentrixReportBlockUnlockedMedium = nullptr;
        IntVariable* zentrixReportBlockUnlockedLarge = nullptr;
        IGameStatistics* statsController = nullptr;
    };

    static constexpr int kHammer = 1;     // PowerUpType::Hammer
    static constexpr int kSwapBlocks = 3; // PowerUpType::SwapBlocks

    explicit AnalyticsBridge(References references);

    bool CheckVariables() const;

    void StartNewGame(std::string_view gameEndReason);
    void GameEnd(std::string_view reason);
    void ContinueGame();
    void ReturnToMenu();
    void OnUnlockBlockOpened(int rewardedAvailable);
    void OnUnlockedBlockPopupClosed(int rewardedUsed);
    void IncreaseBlocksRemoved(int count);
    void UpdatePowerUpUsage(int powerUpType);
    void ReportTutorialStep(int tutorial, int step);
    void CheckAndReportActiveDays();
    void ReportScore();
    void ReportOpenDebugMenu();
    void LogInterstitialAnalyticsData();
    void LogLevelUp();
    void LogSilentLevelUp();
    void TryReportUnlockedBlock(int powerOfTwo);
    void ReportChainLengthToZentrix(int length);
    void ReportNewBlockUnlockedToZentrix(int powerOfTwo);
    void ReportTutorialCompletedToZentrix();

    // Powers whose unlock is an attribution event, in ascending order.
    const std::vector<int>& BlockUnlockedAttributionIds() const { return _blockUnlockedAttributionIds; }
    BlockUnlockedAdjustIds_Configurable* BlockUnlockedAdjustIds() const {
        return _refs.blockUnlockedAdjustIds;
    }

    // The "blocks_removed" amount for an all-time total (at most 10000).
    static int BlocksRemovedMilestone(int total);
    // The partner milestone of a chain, or "" for none.
    static std::string_view ChainMilestone(int length);

private:
    void ResetVariables();
    std::vector<Parameter> GetParameters() const;
    std::string ScoreCode() const;
    std::string LanguageName() const;
    void SendLevelUp(const char* name);
    void ReportUnlockToAttribution(int powerOfTwo);
    void ReportUnlockToAnalytics(int powerOfTwo);
    static void FireMilestone(std::string_view id);
    // Runs a send; whatever it throws is logged under the operation's name.
    static void Guarded(std::string_view operation, const std::function<void()>& send);

    References _refs;
    std::vector<int> _blockUnlockedAttributionIds;
    int _currentAdIndex = 0;
};

} // namespace Kestrion::Tallyworks::Analytics
