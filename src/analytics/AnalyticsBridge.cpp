/*
 * Gathers game counters held in shared variables and turns them into analytics events, attribution
 * events and partner milestones. Callers report what happened in the game; the methods update the
 * counters, check that the needed variables are assigned and send through Guarded, which keeps a
 * failing report from reaching the game. Analytics events go out through the shortcuts, while
 * attribution and milestones travel as commands on the bus. The per-game counters are shared by
 * several reports, so ending a game must send them before ResetVariables clears them.
 */
#include "analytics/AnalyticsBridge.hpp"

#include "framework/analytics/CustomAnalyticsShortcuts.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/utils/BigIntegerExtensions.hpp"
#include "platform/DateTime.hpp"

#include <algorithm>
#include <stdexcept>

namespace Kestrion::Tallyworks::Analytics {

using Packages::Subsystem::Facade;
using Packages::Subsystem::Ads::AdsCommands;
using Packages::Subsystem::Attribution::AttributionCommands;
using Packages::Subsystem::CloudTime::CloudTimeCommands;
using Packages::Subsystem::Zentrix::ZentrixCommands;

namespace {

// The last all-time total that may still report a milestone; 10001 and above report none.
constexpr int kLastReportedTotal = 10000;

// Powers from `first` to `last` in steps of `step`.
void AppendRange(std::vector<int>& list, int first, int last, int step) {
    for (int power = first; power <= last; power += step) {
        list.push_back(power);
    }
}

// The powers of two that have an attribution event, in rising order without duplicates. They start
// at every power from 9 to 19 and thin out, the step growing by one per range up to 10. So 21 and
// 23 are in the list and 22 is not.
std::vector<int> MakeAttributionIds() {
    std::vector<int> ids;
    AppendRange(ids, 9, 19, 1);
    AppendRange(ids, 21, 29, 2);
    AppendRange(ids, 32, 44, 3);
    AppendRange(ids, 48, 64, 4);
    AppendRange(ids, 69, 89, 5);
    AppendRange(ids, 95, 119, 6);
    AppendRange(ids, 126, 154, 7);
    AppendRange(ids, 162, 194, 8);
    AppendRange(ids, 203, 239, 9);
    AppendRange(ids, 249, 299, 10);
    return ids;
}

// For variables CheckVariables does not demand: a missing one reads as 0.
int ValueOf(IntVariable* variable) {
    return variable != nullptr ? variable->Value() : 0;
}

void Increase(IntVariable* variable, int amount) {
    if (variable != nullptr) {
        variable->SetValue(variable->Value() + amount);
    }
}

// Asks the bus for a value. The default's type fixes the type requested, so 0.0f asks for a float
// and false for a bool; the default is also the answer when there is no bus.
template <class T>
T Ask(const Packages::Subsystem::Command& command, T defaultValue) {
    Facade* bus = Facade::Instance();
    return bus == nullptr ? defaultValue : bus->ExecuteWithDefault<T>(command, defaultValue);
}

// Without a bus the command is dropped silently.
void Execute(const Packages::Subsystem::Command& command, std::string parameter) {
    if (Facade* bus = Facade::Instance()) {
        bus->Execute(command, std::move(parameter), false);
    }
}

} // namespace

AnalyticsBridge::AnalyticsBridge(References references)
    : _refs(references), _blockUnlockedAttributionIds(MakeAttributionIds()) {}

// Stops at the first missing variable and logs only that one. It is the precondition for
// GetParameters and for the direct dereferences in this class. Variables outside this list, such
// as the games played or the language, are tested where they are used.
bool AnalyticsBridge::CheckVariables() const {
    const std::pair<const void*, const char*> required[] = {
        {_refs.currentLevel, "Unassigned _currentLevel!"},
        {_refs.blocksRemoved, "Unassigned _blocksPlaced"},
        {_refs.hammersUsed, "Unassigned _hammersUsed"},
        {_refs.highestBlock, "Unassigned _highestBlock"},
        {_refs.interstitialsShown, "Unassigned _interstitialsShown"},
        {_refs.startsCount, "Unassigned _startsCount"},
        {_refs.swapsUsed, "Unassigned _swapsUsed"},
        {_refs.time, "Unassigned _time"},
        {_refs.allTimeBlocksRemoved, "Unassigned _allTimeBlocksPlaced"},
        {_refs.score, "Unassigned _score"},
    };
    for (const auto& [variable, message] : required) {
        if (variable == nullptr) {
            AnalyticsLogger::Error(message, {"AnalyticsBridge"});
            return false;
        }
    }
    return true;
}

void AnalyticsBridge::StartNewGame(std::string_view gameEndReason) {
    if (!CheckVariables()) {
        return;
    }
    // Removed blocks mean the previous game was played and not yet closed, so it is ended here
    // with the caller's reason. A game without any is dropped without an end event.
    if (_refs.blocksRemoved->Value() > 0) {
        GameEnd(gameEndReason);
    }
    // Raised after the old game's end event and before the new start event: with 4 games played,
    // game_end carries 4 and game_start carries 5.
    Increase(_refs.gamesPlayed, 1);
    // Still needed when GameEnd did not run, because time or starts may have grown without a block
    // being removed.
    ResetVariables();
    Guarded("StartNewGame", [this] {
        CustomAnalyticsShortcuts::LogEvent("game_start",
                                           {Parameter("level", _refs.currentLevel->Value()),
                                            Parameter("games_played", ValueOf(_refs.gamesPlayed)),
                                            Parameter("game_lang", LanguageName())});
    });
}

void AnalyticsBridge::GameEnd(std::string_view reason) {
    if (!CheckVariables()) {
        return;
    }
    Guarded("GameEnd", [this, reason] {
        std::vector<Parameter> parameters = GetParameters();
        parameters.emplace_back("status", std::string(reason));
        parameters.emplace_back("game_lang", LanguageName());
        CustomAnalyticsShortcuts::LogEvent("game_end", std::move(parameters));
    });
    // Outside the guarded part, so the counters are cleared even when sending failed. A second
    // StartNewGame then finds no removed blocks and sends no second end.
    ResetVariables();
}

void AnalyticsBridge::ContinueGame() {
    if (CheckVariables()) {
        // ResetVariables sets this to 0, so start_count tells how often the current game was
        // continued.
        Increase(_refs.startsCount, 1);
    }
}

// Sends the running game's figures without clearing them, so the game can go on counting.
void AnalyticsBridge::ReturnToMenu() {
    if (CheckVariables()) {
        Guarded("ReturnToMenu",
                [this] { CustomAnalyticsShortcuts::LogEvent("pageview_home", GetParameters()); });
    }
}

void AnalyticsBridge::OnUnlockBlockOpened(int rewardedAvailable) {
    if (!CheckVariables()) {
        return;
    }
    Guarded("OnUnlockBlockOpened", [this, rewardedAvailable] {
        std::vector<Parameter> parameters = GetParameters();
        parameters.emplace_back("rewarded_available", rewardedAvailable);
        CustomAnalyticsShortcuts::LogEvent("block_unlock", std::move(parameters));
    });
}

void AnalyticsBridge::OnUnlockedBlockPopupClosed(int rewardedUsed) {
    if (!CheckVariables()) {
        return;
    }
    Guarded("OnUnlockedBlockPopupClosed", [this, rewardedUsed] {
        std::vector<Parameter> parameters = GetParameters();
        parameters.emplace_back("rewarded_used", rewardedUsed);
        CustomAnalyticsShortcuts::LogEvent("block_unlock_close", std::move(parameters));
    });
}

// Rounds a total down to its milestone: hundreds from 100 on, below that 50, 20, 10, 5 or 1. So
// 250 gives 200, 37 gives 20 and 4 gives 1.
int AnalyticsBridge::BlocksRemovedMilestone(int total) {
    if (total >= 100) {
        return total / 100 * 100;
    }
    for (const int milestone : {50, 20, 10, 5}) {
        if (total >= milestone) {
            return milestone;
        }
    }
    return 1;
}

void AnalyticsBridge::IncreaseBlocksRemoved(int count) {
    if (!CheckVariables()) {
        return;
    }
    // Both counters grow before any reporting check, so they stay right when no milestone is due.
    Increase(_refs.blocksRemoved, count);
    Increase(_refs.allTimeBlocksRemoved, count);
    const int total = _refs.allTimeBlocksRemoved->Value();
    if (total > kLastReportedTotal || _refs.lastReportedBlocksRemoved == nullptr) {
        return;
    }
    const int milestone = BlocksRemovedMilestone(total);
    // Several calls fall within one milestone, and only the first that reaches it reports. Going
    // from 199 to 203 reports 200, and the next call at 207 stops here. A jump from 95 to 310
    // reports 300 alone.
    if (milestone == _refs.lastReportedBlocksRemoved->Value()) {
        return;
    }
    // Stored before sending, so a failed send is not tried again.
    _refs.lastReportedBlocksRemoved->SetValue(milestone);
    Guarded("ReportAllTimeBlocksPlaced",
            [milestone] { CustomAnalyticsShortcuts::LogEvent("blocks_removed", "amount", milestone); });
}

// Other power-up types are ignored.
void AnalyticsBridge::UpdatePowerUpUsage(int powerUpType) {
    if (powerUpType == kHammer) {
        Increase(_refs.hammersUsed, 1);
    } else if (powerUpType == kSwapBlocks) {
        Increase(_refs.swapsUsed, 1);
    }
}

// The numbers become part of the event name, as in tutorial_2_step_3, so each step is an event of
// its own.
void AnalyticsBridge::ReportTutorialStep(int tutorial, int step) {
    Guarded("ReportTutorialStep", [tutorial, step] {
        CustomAnalyticsShortcuts::LogEvent("tutorial_" + std::to_string(tutorial) + "_step_" +
                                           std::to_string(step));
    });
}

void AnalyticsBridge::CheckAndReportActiveDays() {
    if (_refs.lastPlayedDate == nullptr || _refs.activeDays == nullptr) {
        AnalyticsLogger::Error("Unassigned variables: _lastPlayedDate | _activeDays", {"AnalyticsBridge"});
        return;
    }
    const platform::DateTime today = platform::DateTime::Today();
    // Compares calendar dates, not hours: last played at 23:50 and opened again at 00:10 counts as
    // a new day. A clock set back gives a negative difference and also returns here.
    if ((today - _refs.lastPlayedDate->Value().Date()).Ticks() < platform::TimeSpan::TicksPerDay) {
        return;
    }
    _refs.lastPlayedDate->SetValue(today);
    // Counts days played, not days passed, so a return after a week adds 1.
    Increase(_refs.activeDays, 1);
    Guarded("CheckAndReportActiveDays",
            [this] { CustomAnalyticsShortcuts::LogEvent("active_days", "num", _refs.activeDays->Value()); });
}

void AnalyticsBridge::ReportScore() {
    Guarded("ReportScore", [this] { CustomAnalyticsShortcuts::LogEvent("score", "score", ScoreCode()); });
}

void AnalyticsBridge::ReportOpenDebugMenu() {
    Guarded("ReportOpenDebugMenu", [] { CustomAnalyticsShortcuts::LogEvent("debug_menu_open"); });
}

void AnalyticsBridge::LogInterstitialAnalyticsData() {
    // Raised outside the guarded part, so an attempt whose report fails still uses up its number.
    // ResetVariables does not touch it, so the count runs on across games.
    ++_currentAdIndex;
    Guarded("LogInterstitialAnalyticsData", [this] {
        const int gameTime = ValueOf(_refs.time);
        // The first attempt has no earlier ad to measure from, so it sends the game's time
        // instead.
        const double sinceLastAd =
            _currentAdIndex == 1
                ? gameTime
                : static_cast<double>(Ask(AdsCommands::InterstitialAdsTimePassedSinceShown, 0.0f));
        const IGameStatistics* stats = _refs.statsController;
        if (stats == nullptr) {
            // Caught by Guarded, which logs it; the event is left out as a whole rather than sent
            // with gaps.
            throw std::logic_error("no statistics to report");
        }
        CustomAnalyticsShortcuts::LogEvent(
            "interstitial_show_attempt",
            {Parameter("attempt_number", _currentAdIndex),
             Parameter("highest_block",
                       _refs.highestBlock != nullptr ? _refs.highestBlock->Value().Value() : 0),
             Parameter("seconds_since_game_start", static_cast<double>(gameTime)),
             Parameter("seconds_since_level_start", stats->CurrentXPLevelTime()),
             Parameter("seconds_since_session_start", Ask(CloudTimeCommands::SecondsSinceStart, 0)),
             Parameter("seconds_since_last_ad", sinceLastAd),
             Parameter("blocks_placed_since_last_ad", stats->BlocksRemovedSinceLastAd()),
             Parameter("merges_since_last_ad", stats->MergesCountSinceLastAd()),
             Parameter("combos_since_last_ad", stats->CombosCountSinceLastAd())});
    });
}

void AnalyticsBridge::LogLevelUp() {
    Guarded("LogLevelUp", [this] { SendLevelUp("level_up"); });
}

void AnalyticsBridge::LogSilentLevelUp() {
    Guarded("LogSilentLevelUp", [this] { SendLevelUp("silent_level_up"); });
}

// Shared by the normal and the silent level-up, which differ only in event name. It throws when
// the statistics are missing, so it must be called inside Guarded.
void AnalyticsBridge::SendLevelUp(const char* name) {
    const IGameStatistics* stats = _refs.statsController;
    if (stats == nullptr) {
        throw std::logic_error("no statistics to report");
    }
    CustomAnalyticsShortcuts::LogEvent(
        name,
        {Parameter("level", stats->ReportLevel()), Parameter("games_played", ValueOf(_refs.gamesPlayed)),
         Parameter("seconds", stats->ReportLevelTime()),
         Parameter("highest_block", _refs.highestBlock != nullptr ? _refs.highestBlock->Value().Value() : 0),
         Parameter("current_level_blocks", stats->ReportCurrentXPLevelBlocks()),
         Parameter("current_level_merges", stats->ReportCurrentXPMerges()),
         Parameter("all_time_blocks", stats->AllTimeBlocksRemoved()),
         Parameter("all_time_merges", stats->AllTimeMergesCount()),
         Parameter("rewarded_available", Ask(AdsCommands::IsRewardedReady, false) ? 1 : 0)});
}

// Two separate guards, so an exception in the attribution report does not cost the analytics one.
// Each side also has its own list of powers.
void AnalyticsBridge::TryReportUnlockedBlock(int powerOfTwo) {
    Guarded("TryReportUnlockedBlock", [this, powerOfTwo] { ReportUnlockToAttribution(powerOfTwo); });
    Guarded("TryReportUnlockedBlock", [this, powerOfTwo] { ReportUnlockToAnalytics(powerOfTwo); });
}

void AnalyticsBridge::ReportUnlockToAttribution(int powerOfTwo) {
    if (_blockUnlockedAttributionIds.empty()) {
        AnalyticsLogger::Error("Invalid blockUnlockedAdjustIds", {"AnalyticsBridge"});
        return;
    }
    if (_refs.reportedIds == nullptr) {
        AnalyticsLogger::Error("Invalid ReportedIds", {"AnalyticsBridge"});
        return;
    }
    if (std::ranges::find(_blockUnlockedAttributionIds, powerOfTwo) == _blockUnlockedAttributionIds.end()) {
        AnalyticsLogger::Info("Could not find an adjust id for power of two: " + std::to_string(powerOfTwo),
                              {"AnalyticsBridge"});
        return;
    }
    // Keeps attribution to one event per power, however often the block is unlocked.
    if (_refs.reportedIds->Contains(powerOfTwo)) {
        AnalyticsLogger::Info("Already reported for power of two: " + std::to_string(powerOfTwo),
                              {"AnalyticsBridge"});
        return;
    }
    // Recorded before the command goes out, so a command that throws is not repeated at the next
    // unlock.
    _refs.reportedIds->Add(powerOfTwo);
    Execute(AttributionCommands::TrackEvent, "block_unlocked_" + std::to_string(powerOfTwo));
}

// The list comes from a variable and nothing is remembered, so a power in it is reported on every
// call.
void AnalyticsBridge::ReportUnlockToAnalytics(int powerOfTwo) {
    const IntArrayVariable* levels = _refs.firebaseBlockUnlockedLevels;
    if (levels == nullptr || levels->Value().empty()) {
        AnalyticsLogger::Error("Invalid _firebaseBlockUnlockedLevels", {"AnalyticsBridge"});
        return;
    }
    if (levels->Contains(powerOfTwo)) {
        CustomAnalyticsShortcuts::LogEvent("block_unlock_" + std::to_string(powerOfTwo));
    }
}

// Tests the longest band first, so each length lands in one band: 9 gives chain_8_9 and 15 or more
// gives the open-ended one. Below 4 the result is empty, which callers read as nothing to report.
std::string_view AnalyticsBridge::ChainMilestone(int length) {
    if (length >= 15) {
        return "chain_15_plus";
    }
    if (length >= 10) {
        return "chain_10_14";
    }
    if (length >= 8) {
        return "chain_8_9";
    }
    if (length >= 6) {
        return "chain_6_7";
    }
    if (length >= 4) {
        return "chain_4_5";
    }
    return {};
}

void AnalyticsBridge::ReportChainLengthToZentrix(int length) {
    Guarded("ReportChainLengthToZentrix", [length] {
        if (const std::string_view milestone = ChainMilestone(length); !milestone.empty()) {
            FireMilestone(milestone);
        }
    });
}

// Sorts the power into one of three bands by thresholds that must rise from small to large. With
// 10, 15 and 20, a power of 9 fires nothing, 12 fires small, 15 fires medium and 20 fires large.
// All three thresholds must be assigned, or the throw ends in Guarded's log.
void AnalyticsBridge::ReportNewBlockUnlockedToZentrix(int powerOfTwo) {
    Guarded("ReportNewBlockUnlockedToZentrix", [this, powerOfTwo] {
        const IntVariable* small = _refs.zentrixReportBlockUnlockedSmall;
        const IntVariable* medium = _refs.zentrixReportBlockUnlockedMedium;
        const IntVariable* large = _refs.zentrixReportBlockUnlockedLarge;
        if (small == nullptr || medium == nullptr || large == nullptr) {
            throw std::logic_error("unassigned partner unlock thresholds");
        }
        if (powerOfTwo < small->Value()) {
            return;
        }
        if (powerOfTwo >= large->Value()) {
            FireMilestone("block_unlock_large");
        } else if (powerOfTwo >= medium->Value()) {
            FireMilestone("block_unlock_medium");
        } else {
            FireMilestone("block_unlock_small");
        }
    });
}

void AnalyticsBridge::ReportTutorialCompletedToZentrix() {
    Guarded("ReportTutorialCompletedToZentrix", [] { FireMilestone("tutorial_completed"); });
}

void AnalyticsBridge::FireMilestone(std::string_view id) {
    Execute(ZentrixCommands::FireMilestone, std::string(id));
}

// Clears what belongs to a single game. The all-time total, the games played, the level and the
// score keep their values.
void AnalyticsBridge::ResetVariables() {
    if (!CheckVariables()) {
        return;
    }
    for (IntVariable* counter : {_refs.blocksRemoved, _refs.hammersUsed, _refs.interstitialsShown,
                                 _refs.startsCount, _refs.swapsUsed, _refs.time}) {
        counter->SetValue(0);
    }
    // Set apart from the loop because it is not an IntVariable like the others.
    _refs.highestBlock->SetValue(0);
}

// The common figures of the running game. It dereferences the required variables untested, so
// CheckVariables must have passed, and it belongs inside Guarded because ScoreCode can throw. The
// games played and the merge count are optional and fall back to 0.
std::vector<Parameter> AnalyticsBridge::GetParameters() const {
    return {Parameter("level", _refs.currentLevel->Value()),
            Parameter("games_played", ValueOf(_refs.gamesPlayed)),
            Parameter("moves", _refs.blocksRemoved->Value()),
            Parameter("time", _refs.time->Value()),
            Parameter("highest_block", _refs.highestBlock->Value().Value()),
            Parameter("swaps_used", _refs.swapsUsed->Value()),
            Parameter("hammers_used", _refs.hammersUsed->Value()),
            Parameter("interstitials_shown", _refs.interstitialsShown->Value()),
            Parameter("start_count", _refs.startsCount->Value()),
            Parameter("score", ScoreCode()),
            Parameter("all_time_merge_count", ValueOf(_refs.allTimeMergesCount))};
}

std::string AnalyticsBridge::ScoreCode() const {
    // Tested here as well because ReportScore does not go through CheckVariables.
    if (_refs.score == nullptr) {
        throw std::logic_error("Unassigned _score");
    }
    return BigIntegerExtensions::FormatValueForScoreReport(_refs.score->Value().Value());
}

std::string AnalyticsBridge::LanguageName() const {
    // The leading :: reaches the free function; without it the name would find this member. No
    // language variable gives an empty name.
    return _refs.language != nullptr ? std::string(::LanguageName(_refs.language->Value())) : std::string();
}

// Runs the send at once and turns any exception into an error log naming the operation. As it
// finishes before returning, the lambdas may capture string views of the caller's arguments.
// Changes made outside it, such as counter updates, stand even when the send fails.
void AnalyticsBridge::Guarded(std::string_view operation, const std::function<void()>& send) {
    try {
        send();
    } catch (const std::exception& error) {
        // C++ exceptions carry no stack trace: the part after the arrow stays empty.
        AnalyticsLogger::Error(std::string(operation) + " error: " + error.what() + " -> ",
                               {"AnalyticsBridge"});
    } catch (...) {
        AnalyticsLogger::Error(std::string(operation) + " error: unknown exception -> ", {"AnalyticsBridge"});
    }
}

} // namespace Kestrion::Tallyworks::Analytics
