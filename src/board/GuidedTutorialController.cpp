/*
 * Guides a player through a set number of merges by listening to the chain events of the game
 * logic. When the chain grows or shrinks, the old lights go out and the neighbours matching its
 * last block are lit, or a warning appears if a single block has no equal neighbour. Merges are
 * counted until the limit ends the guidance, and repeated starts on the smallest number lead to a
 * suggestion to begin elsewhere. Lit blocks are remembered in one list so they can be switched off
 * together, and the chain length is published through a runtime variable. Init must run before
 * anything else, since the other methods use the board controller it stores.
 */
#include "board/GuidedTutorialController.hpp"

#include "board/BoardController.hpp"
#include "board/BoardReferencesKeeper.hpp"
#include "board/WarningPanelController.hpp"
#include "board/cell/BoardBlock.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <iterator>

namespace Kestrion::Tallyworks::Tutorial {

using Board::Cell::BoardBlock;

namespace {

// The power of the number 2: chains started on it are the ones counted.
constexpr int kSmallestPower = 1;

engine::Vector3 WorldPoint(const BoardBlock& block) {
    const engine::Vector2 position = block.WorldPosition();
    return {position.x, position.y, 0.0f};
}

} // namespace

void GuidedTutorialController::Init(Board::BoardController& boardController) {
    const Board::BoardReferencesKeeper* keeper = boardController.ReferencesKeeper();
    // A guidance still running from an earlier first game ends here rather than listening
    // twice.
    if (_subscribed) {
        Stop();
    }
    // Replaced only after Stop, which has to unsubscribe from the controller the listeners were
    // added to.
    _boardController = &boardController;
    if (keeper == nullptr || keeper->GuidedTutorialStatus() == nullptr ||
        !keeper->GuidedTutorialStatus()->Value()) {
        return;
    }
    SetChainLength(0, false);
    if (BoolVariable* inProgress = keeper->GuidedTutorialInProgressRuntimeVariable()) {
        inProgress->SetValue(true);
    }
    // The counters and flags are reset before Subscribe, so the first event already meets a fresh
    // guidance.
    _guidedChainsCount = 0;
    _chainsStartedWithTwoCount = 0;
    _needsToCheckForChainsStartingWithTwo = true;
    _findHigherPowerOfTwoStartingPoints = false;
    Subscribe();
}

void GuidedTutorialController::Subscribe() {
    _subscribed = true;
    _boardController->GameLogicController().SubscribeToEvents(
        engine::Bind<&GuidedTutorialController::OnBlockAdded>(this),
        engine::Bind<&GuidedTutorialController::OnBlockRemoved>(this),
        engine::Bind<&GuidedTutorialController::OnMergeMade>(this),
        engine::Bind<&GuidedTutorialController::OnReset>(this),
        engine::Bind<&GuidedTutorialController::OnPointerUp>(this));
}

void GuidedTutorialController::Unsubscribe() {
    if (!_subscribed) {
        return;
    }
    _subscribed = false;
    // Must name the same five methods in the same order as Subscribe; a listener added there and
    // left out here would stay attached after the guidance ends.
    _boardController->GameLogicController().UnsubscribeFromEvents(
        engine::Bind<&GuidedTutorialController::OnBlockAdded>(this),
        engine::Bind<&GuidedTutorialController::OnBlockRemoved>(this),
        engine::Bind<&GuidedTutorialController::OnMergeMade>(this),
        engine::Bind<&GuidedTutorialController::OnReset>(this),
        engine::Bind<&GuidedTutorialController::OnPointerUp>(this));
}

void GuidedTutorialController::Stop() {
    Unsubscribe();
    // A suggestion still waiting would light blocks and show a hint on a board that is no
    // longer guided.
    _pendingSuggestion.Cancel();
    ClearNeighbors();
    HideWarningIfShown();
    if (BoolVariable* inProgress =
            _boardController->ReferencesKeeper()->GuidedTutorialInProgressRuntimeVariable()) {
        inProgress->SetValue(false);
    }
}

// ---- The chain's listeners ----

void GuidedTutorialController::OnBlockAdded() {
    const int length = _boardController->GameLogicController().ChainLength();
    SetChainLength(length, false);
    // The lights belong to the previous last block, so they go out before the rule for the new one
    // runs.
    ClearNeighbors();
    if (length == 1) {
        SingleBlockRule();
    } else {
        MultiBlockRule();
    }
}

void GuidedTutorialController::OnBlockRemoved() {
    const int length = _boardController->GameLogicController().ChainLength();
    SetChainLength(length, false);
    ClearNeighbors();
    // LastBlockInChain needs at least one block, so an empty chain is logged and no rule runs.
    if (length == 0) {
        CoreLogger::Error("No blocks in chain", {"GuidedTutorialController"});
    } else if (length == 1) {
        SingleBlockRule();
    } else {
        MultiBlockRule();
    }
}

void GuidedTutorialController::OnMergeMade(const Board::GameLogicController::Chain& blocks,
                                           int /*mergedValue*/) {
    _findHigherPowerOfTwoStartingPoints = false;
    ++_guidedChainsCount;
    SetChainLength(0, false);
    const Board::BoardReferencesKeeper& keeper = *_boardController->ReferencesKeeper();
    const IntVariable* chains = keeper.GuidedTutorialChains();
    // With a limit of 3 the third merge stops the guidance. Without the variable the first merge
    // does. Returning here also keeps a suggestion from being scheduled after Stop has cancelled
    // the pending one.
    if (chains == nullptr || _guidedChainsCount >= chains->Value()) {
        Stop();
        return;
    }
    if (!_needsToCheckForChainsStartingWithTwo || blocks.empty() || blocks.front() == nullptr) {
        return;
    }
    if (blocks.front()->PowerOfTwo() != kSmallestPower) {
        // One merge started on a larger number ends this check until the next Init, even if later
        // chains start on 2 again.
        _needsToCheckForChainsStartingWithTwo = false;
        return;
    }
    ++_chainsStartedWithTwoCount;
    const IntVariable* limit = keeper.GuidedTutorialChainsStartingWithTwoLimit();
    // Equality makes this fire once per guidance: with a limit of 2 the second such merge
    // schedules the suggestion, and a third moves the count past it.
    if (limit != nullptr && _chainsStartedWithTwoCount == limit->Value()) {
        _findHigherPowerOfTwoStartingPoints = true;
        _pendingSuggestion.Cancel();
        // The board controller owns this object: the call cannot outlive it.
        _pendingSuggestion =
            _boardController->Invoke([this] { SuggestStartPoints(); }, kSuggestStartPointsDelay);
    }
}

void GuidedTutorialController::OnReset() {
    // While a warning is up, the lights and the published length stay as they are, and OnPointerUp
    // takes care of the warning.
    if (WarningShown()) {
        return;
    }
    ClearNeighbors();
    SetChainLength(0, true);
}

void GuidedTutorialController::OnPointerUp(bool mergeMade) {
    if (!WarningShown()) {
        return;
    }
    if (!mergeMade) {
        // Runs while the old warning is still up, which has two effects inside SuggestStartPoints:
        // OnReset returns early, and no start hint is opened. Hiding the warning first would let
        // both happen.
        SuggestStartPoints();
    }
    HideWarningIfShown();
}

// ---- Lighting ----

void GuidedTutorialController::ClearNeighbors() {
    for (BoardBlock* block : _guidedTutorialNeighbors) {
        block->SetGuidedTutorialPossibleChainValue(false);
    }
    _guidedTutorialNeighbors.clear();
}

void GuidedTutorialController::Light(BoardBlock& block) {
    // Lighting and remembering go together: ClearNeighbors switches off only the blocks in this
    // list.
    block.SetGuidedTutorialPossibleChainValue(true);
    _guidedTutorialNeighbors.push_back(&block);
}

void GuidedTutorialController::SingleBlockRule() {
    HideWarningIfShown();
    BoardBlock& last = *_boardController->GameLogicController().LastBlockInChain();
    // A lone block lights only equal neighbours: a 2 lights adjacent 2s but not 4s. No result and
    // an empty result both count as having no partner and lead to the warning at the block.
    const auto neighbours =
        _boardController->BoardData().GetNeighborsWithValue(last.Row(), last.Column(), last.PowerOfTwo());
    if (!neighbours || neighbours->empty()) {
        if (Tutorial::WarningPanelController* panel = _boardController->WarningPanelController()) {
            panel->ShowWarning(kChainMinLengthKey, WorldPoint(last));
        }
        return;
    }
    for (BoardBlock* block : *neighbours) {
        Light(*block);
    }
}

void GuidedTutorialController::MultiBlockRule() {
    HideWarningIfShown();
    BoardBlock& last = *_boardController->GameLogicController().LastBlockInChain();
    const Board::Data::BoardData& board = _boardController->BoardData();
    // From two blocks on, the next power is lit as well: when the last block has power 3, an 8,
    // its neighbouring 8s and 16s light up.
    for (const int power : {last.PowerOfTwo(), last.PowerOfTwo() + 1}) {
        if (const auto neighbours = board.GetNeighborsWithValue(last.Row(), last.Column(), power)) {
            for (BoardBlock* block : *neighbours) {
                Light(*block);
            }
        }
    }
}

void GuidedTutorialController::SuggestStartPoints() {
    const Board::Data::BoardData& board = _boardController->BoardData();
    const std::vector<BoardBlock*> candidates = board.GetPossibleStartPoints();
    if (candidates.empty()) {
        return;
    }
    // The lowest power, the earliest among equals; min_element keeps the first of equals.
    const auto byPower = [](const BoardBlock* a, const BoardBlock* b) {
        return a->PowerOfTwo() < b->PowerOfTwo();
    };
    BoardBlock* picked = *std::ranges::min_element(candidates, byPower);
    // For candidates of powers 1, 3, 2 and 2, the normal pick is the 1; with the flag set it is
    // the first 2. If no candidate exceeds the smallest power, the first candidate is taken.
    if (_findHigherPowerOfTwoStartingPoints) {
        std::vector<BoardBlock*> higher;
        std::ranges::copy_if(candidates, std::back_inserter(higher),
                             [](const BoardBlock* block) { return block->PowerOfTwo() > kSmallestPower; });
        picked = higher.empty() ? candidates.front() : *std::ranges::min_element(higher, byPower);
    }
    const auto neighbours =
        board.GetNeighborsWithValue(picked->Row(), picked->Column(), picked->PowerOfTwo());
    if (!neighbours || neighbours->empty()) {
        return;
    }
    BoardBlock& partner = *neighbours->front();
    // Unless a warning is up, this clears the earlier lights, so only the suggested pair stays
    // lit. It must precede both Light calls, or it would switch the pair off again.
    OnReset();
    Light(*picked);
    Light(partner);
    // Overwrites the 0 that OnReset may just have saved; the published length becomes 1 although
    // nothing is added to the chain here.
    SetChainLength(1, true);
    // With the flag still off, the pick has the lowest power, so a pick above the smallest means
    // no candidate starts on a 2. Candidates of powers 3 and 2 give a 2, which sets the flag and
    // lets the hint below appear. The flag then holds until the next merge or Init.
    if (_chainsStartedWithTwoCount == 0 && picked->PowerOfTwo() > kSmallestPower) {
        _findHigherPowerOfTwoStartingPoints = true;
    }
    if (!_findHigherPowerOfTwoStartingPoints || WarningShown()) {
        return;
    }
    if (Tutorial::WarningPanelController* panel = _boardController->WarningPanelController()) {
        // The hint is placed at whichever block of the pair has the larger world y; at equal
        // height the partner is used.
        const BoardBlock& higher = picked->WorldPosition().y > partner.WorldPosition().y ? *picked : partner;
        panel->ShowWarning(kStartFromAnyNumberKey, WorldPoint(higher));
    }
}

// ---- Shared state ----

void GuidedTutorialController::SetChainLength(int length, bool saveNow) const {
    IntVariable* variable = _boardController->ReferencesKeeper()->GuidedTutorialChainLengthRuntimeVariable();
    if (variable == nullptr) {
        return;
    }
    variable->SetValue(length);
    // Chain steps only update the value; a reset or a suggestion also forces it to be serialized.
    if (saveNow) {
        variable->ForceSerialize();
    }
}

bool GuidedTutorialController::WarningShown() const {
    const Tutorial::WarningPanelController* panel = _boardController->WarningPanelController();
    // A missing panel counts as no warning, which is why HideWarningIfShown can use the panel
    // without a null check of its own.
    return panel != nullptr && panel->Status();
}

void GuidedTutorialController::HideWarningIfShown() const {
    if (WarningShown()) {
        _boardController->WarningPanelController()->HideWarning();
    }
}

} // namespace Kestrion::Tallyworks::Tutorial
