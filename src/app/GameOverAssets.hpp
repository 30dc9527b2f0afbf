#pragma once

#include "board/data/PeriodBestScores.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/DateTime.hpp"
#include "shell/ui/UIStatePopup.hpp"

#include <array>

namespace app {

// What the out-of-moves sequence shows and keeps: its popups' states (the names designer
// data and analytics use) and the period best scores, which outlive games and runs. Made
// by the composition root; the states are tied to the UI system with the shell's.
struct GameOverAssets {
    UIStatePopup outOfMovesUseHammer{"OutOfMovesUseHammer", nullptr};
    UIStatePopup outOfMovesWatchAd{"OutOfMovesWatchAd", nullptr};
    UIStatePopup outOfMovesAreYouSure{"OutOfMovesAreYouSure", nullptr};
    UIStatePopup gameOverStats{"GameOverStats", nullptr};

    BigIntegerVariable bestDay{"PlayerData_BestScoreDay", platform::BigInteger(0)};
    BigIntegerVariable bestWeek{"PlayerData_BestScoreWeek", platform::BigInteger(0)};
    BigIntegerVariable bestMonth{"PlayerData_BestScoreMonth", platform::BigInteger(0)};
    BigIntegerVariable bestYear{"PlayerData_BestScoreYear", platform::BigInteger(0)};
    // Before the first game over every period counts as a new one.
    DateTimeVariable lastGameOverTime{"PlayerData_LastGameOverTime", platform::DateTime::MinValue};

    Kestrion::Tallyworks::Board::Data::PeriodBestScores::Records Records() {
        return {.bestDay = &bestDay,
                .bestWeek = &bestWeek,
                .bestMonth = &bestMonth,
                .bestYear = &bestYear,
                .lastGameOverTime = &lastGameOverTime};
    }

    // Enables the records and hands them to storage, before the storage system is made.
    void Register(PersistedVariables& variables) {
        for (BigIntegerVariable* record : {&bestDay, &bestWeek, &bestMonth, &bestYear}) {
            record->OnEnable();
            variables.Add(*record);
        }
        lastGameOverTime.OnEnable();
        variables.Add(lastGameOverTime);
    }

    std::array<UIStateBase*, 4> States() {
        return {&outOfMovesUseHammer, &outOfMovesWatchAd, &outOfMovesAreYouSure, &gameOverStats};
    }
};

} // namespace app
