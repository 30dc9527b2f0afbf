#pragma once

#include "engine/Callback.hpp"
#include "platform/DateTime.hpp"
#include "progression/StarterPackHandlerBase.hpp"

class BoolVariable;
class FloatVariable;

namespace Kestrion::Tallyworks::Analytics {
class LongVariable;
}

// The starter pack's offer window. It opens at the player's first open and lasts the
// remote duration in hours (0: it never closes); a player who has never paid sees it
// come back the set number of days after a window ended. The offer is gone for good once
// the purchases reach the maximum or the remote switch is off. Times are read on the
// game's clock (its debug offset included); the window's start is saved, so a restart
// neither restarts nor ends it.
class StarterPackHandler : public StarterPackHandlerBase {
public:
    struct Wiring {
        PopupRule popupRule;
        // Unix seconds of the first open; 0 until the first start has recorded it.
        Kestrion::Tallyworks::Analytics::LongVariable& firstOpenTimestamp;
        IntVariable& starterPackDuration;
        BoolVariable& starterPackActive;
        IntVariable& starterPackPurchasesCount;
        IntVariable& starterPackMaxPurchase;
        // Days after a window's end before the next one opens.
        IntVariable& starterPackFrequency;
        // What the player has ever paid in the store.
        FloatVariable& iapRevenue;
        // Unix seconds at which the current window started; 0: none has started.
        Kestrion::Tallyworks::Analytics::LongVariable& starterPackStartTimestamp;
    };

    explicit StarterPackHandler(Wiring wiring);

    // Evaluates the window (starting one when it is due) and tells OnStatusUpdated.
    bool IsActive() override;
    // The same, logged; for the moments the game checks on its own.
    void CheckStatus();
    // Told the result of every evaluation.
    engine::Event<bool>& OnStatusUpdated() { return _onStatusUpdated; }

    // Where the current window ends on the game's clock. Meaningless with no time limit.
    platform::DateTime WindowEnd() const;
    bool HasTimeLimit() const;

private:
    bool Evaluate();
    void StartWindowAt(std::int64_t unixSeconds);

    Wiring _wiring;
    engine::Event<bool> _onStatusUpdated;
};
