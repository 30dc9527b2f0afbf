#pragma once

#include "board/GameLogicController.hpp"
#include "engine/Scheduler.hpp"
#include "engine/Trackable.hpp"

#include <vector>

namespace Kestrion::Tallyworks::Board {
class BoardController;
}
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Tutorial {

// The guided phase of the first real game after the scripted tutorial: while a chain is
// drawn the blocks that may extend it are lit and the rest dimmed, a lone block with no
// equal neighbour brings a hint, and a player who keeps starting on the smallest block is
// shown a higher pair to start from. It ends after the configured number of merges. It
// lives in the board's library because it reads the chain, the grid and the game screen's
// warning panel; the board controller owns it.
class GuidedTutorialController : public engine::Trackable {
public:
    static constexpr const char* kChainMinLengthKey = "guided_tutorial_chain_min_length";
    static constexpr const char* kStartFromAnyNumberKey = "guided_tutorial_start_from_any_number";
    // After this many merges started on a 2, a higher start pair is shown this long after.
    static constexpr float kSuggestStartPointsDelay = 1.25f;

    GuidedTutorialController() = default;
    GuidedTutorialController(const GuidedTutorialController&) = delete;
    GuidedTutorialController& operator=(const GuidedTutorialController&) = delete;

    // Starts the guidance over when it is switched on; nothing otherwise.
    void Init(Board::BoardController& boardController);
    // Listening to the chain: started and not yet over.
    bool Running() const { return _subscribed; }
    // The blocks lit as possible chain members, in the order lit.
    const std::vector<Board::Cell::BoardBlock*>& LitBlocks() const { return _guidedTutorialNeighbors; }

private:
    void Subscribe();
    void Unsubscribe();
    // Over: unsubscribed, nothing lit, no hint, nothing waiting.
    void Stop();

    void OnBlockAdded();
    void OnBlockRemoved();
    void OnMergeMade(const Board::GameLogicController::Chain& blocks, int mergedValue);
    void OnReset();
    void OnPointerUp(bool mergeMade);

    void ClearNeighbors();
    void Light(Board::Cell::BoardBlock& block);
    void SingleBlockRule();
    void MultiBlockRule();
    void SuggestStartPoints();
    void SetChainLength(int length, bool saveNow) const;
    bool WarningShown() const;
    void HideWarningIfShown() const;

    Board::BoardController* _boardController = nullptr;
    int _guidedChainsCount = 0;
    int _chainsStartedWithTwoCount = 0;
    bool _needsToCheckForChainsStartingWithTwo = false;
    bool _findHigherPowerOfTwoStartingPoints = false;
    std::vector<Board::Cell::BoardBlock*> _guidedTutorialNeighbors;
    bool _subscribed = false;
    engine::DelayedCall _pendingSuggestion;
};

} // namespace Kestrion::Tallyworks::Tutorial
