/*
 * Turns pointer events into a chain of selected blocks and, on release, into a merge. Pressing a
 * block starts a chain, entering a neighbour extends it or steps back by one, and releasing
 * reports the merge or drops the chain. The block list, the power list and the tail pointer change
 * together: one power per block, with a null tail when the chain is empty. Adding or removing a
 * block recomputes the merged value before listeners hear of it. SetReferences must run before
 * Activate, which subscribes to the channels stored there.
 */
#include "board/GameLogicController.hpp"

#include "board/cell/BackgroundPointerEvents.hpp"
#include "board/cell/BoardBlock.hpp"
#include "board/cell/BoardBlockPointerEvents.hpp"
#include "tutorial/TutorialController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace Kestrion::Tallyworks::Board {
namespace {

// m + log2(S) over `values` then `last`, m their smallest power and S the sum of 2^(v - m)
// in single precision, in list order.
float Resolve(std::span<const int> values, int last) {
    // Measuring from the smallest power keeps the summed terms small. For powers 3 and 3 the sum
    // is 1 + 1 = 2, giving 3 + 1 = 4; for 3 and 4 it is 1 + 2 = 3, giving about 4.585.
    int smallest = last;
    for (const int value : values) {
        smallest = std::min(smallest, value);
    }
    float sum = 0.0f;
    for (const int value : values) {
        sum += std::ldexp(1.0f, value - smallest);
    }
    sum += std::ldexp(1.0f, last - smallest);
    const auto logarithm = static_cast<float>(std::log2(static_cast<double>(sum)));
    return static_cast<float>(smallest) + logarithm;
}

} // namespace

// Three of the callbacks are added to listener lists, while the merged-value callback is a single
// slot that is replaced. The channels are only stored here, so no pointer event arrives yet.
void GameLogicController::SetReferences(Tutorial::TutorialController* tutorialController,
                                        Scripts::Events::BoardBlockPointerEvents* blockPointerEvents,
                                        Scripts::Events::BackgroundPointerEvents* backgroundPointerEvents,
                                        MergeCallback onMergeCallback,
                                        MergedValueCallback onMergedValueChanged,
                                        engine::Callback<void()> onBlockAdded,
                                        engine::Callback<void()> onBlockRemoved) {
    _tutorialController = tutorialController;
    _blockPointerEvents = blockPointerEvents;
    _backgroundPointerEvents = backgroundPointerEvents;
    OnMergeMade.Add(std::move(onMergeCallback));
    OnBlockAdded.Add(std::move(onBlockAdded));
    OnBlockRemoved.Add(std::move(onBlockRemoved));
    _onMergedValueChanged = std::move(onMergedValueChanged);
}

void GameLogicController::Activate() {
    if (_blockPointerEvents != nullptr) {
        _blockPointerEvents->Subscribe(engine::Bind<&GameLogicController::HandleBlockPointerEvent>(this));
    }
    if (_backgroundPointerEvents != nullptr) {
        _backgroundPointerEvents->Subscribe(
            engine::Bind<&GameLogicController::HandleBackgroundPointerEvent>(this));
    }
}

// Ends the subscriptions only; a chain in progress is neither merged nor reset here.
void GameLogicController::Deactivate() {
    if (_blockPointerEvents != nullptr) {
        _blockPointerEvents->Unsubscribe(engine::Bind<&GameLogicController::HandleBlockPointerEvent>(this));
    }
    if (_backgroundPointerEvents != nullptr) {
        _backgroundPointerEvents->Unsubscribe(
            engine::Bind<&GameLogicController::HandleBackgroundPointerEvent>(this));
    }
}

void GameLogicController::SubscribeToEvents(const engine::Callback<void()>& onBlockAdded,
                                            const engine::Callback<void()>& onBlockRemoved,
                                            const MergeCallback& onMergeMade,
                                            const engine::Callback<void()>& onReset,
                                            const engine::Callback<void(bool)>& onPointerUp) {
    OnBlockAdded.Add(onBlockAdded);
    OnBlockRemoved.Add(onBlockRemoved);
    OnMergeMade.Add(onMergeMade);
    OnReset.Add(onReset);
    OnPointerUp.Add(onPointerUp);
}

// Takes the same callbacks in the same order as SubscribeToEvents, so that each is removed from
// the list it was added to.
void GameLogicController::UnsubscribeFromEvents(const engine::Callback<void()>& onBlockAdded,
                                                const engine::Callback<void()>& onBlockRemoved,
                                                const MergeCallback& onMergeMade,
                                                const engine::Callback<void()>& onReset,
                                                const engine::Callback<void(bool)>& onPointerUp) {
    OnBlockAdded.Remove(onBlockAdded);
    OnBlockRemoved.Remove(onBlockRemoved);
    OnMergeMade.Remove(onMergeMade);
    OnReset.Remove(onReset);
    OnPointerUp.Remove(onPointerUp);
}

// Returns -1 for fewer than two powers, which UpdateMergedValue reads as no result. Otherwise the
// first two are combined, and each later block can raise the result by at most one. Powers 1, 1,
// 2, 3 give 2, then 3, then 4, matching 2 + 2 + 4 + 8 = 16.
int GameLogicController::CalculateMergedValue(std::span<const int> powers) {
    if (powers.size() < 2) {
        return -1;
    }
    auto merged = static_cast<int>(Resolve(powers.first(1), powers[1]));
    // The powers not yet taken into `merged` always form one run of the chain, ending
    // just before the power being tested.
    std::size_t pendingStart = 2;
    for (std::size_t next = 2; next < powers.size(); ++next) {
        const float resolved = Resolve(powers.subspan(pendingStart, next - pendingStart + 1), merged);
        // The limit sits near log2(1.5), about half of the next doubling. Three blocks of power 1
        // resolve to about 2.58496 against 2.585 before the correction, so EPSILON decides such
        // ties; take care when changing it.
        const float threshold = (static_cast<float>(merged) + 0.585f) + (-EPSILON);
        if (resolved >= threshold) {
            ++merged;
            // The powers waiting so far are used up by this step, and any surplus is dropped
            // instead of being carried over.
            pendingStart = next + 1;
        }
    }
    return merged;
}

void GameLogicController::HandleBlockPointerEvent(Cell::EventType type, Cell::BoardBlock* block,
                                                  engine::Vector2 screenPosition) {
    switch (type) {
    case Cell::EventType::PointerDown:
        if (block == nullptr) {
            return;
        }
        // A release that never arrived leaves a chain behind; it is dropped, never merged.
        if (_lastSelectedBlock != nullptr) {
            ResetChain();
        }
        block->OnSelect();
        _selectedBlocks.push_back(block);
        _selectedBlockPowers.push_back(block->PowerOfTwo());
        _lastSelectedBlock = block;
        UpdateMergedValue();
        OnBlockAdded.Invoke();
        break;
    case Cell::EventType::PointerEnter:
        if (block == nullptr) {
            return;
        }
        // Entering the block just before the tail undoes the last step. This is tested first
        // because CanBeAddedToChain refuses blocks already in the chain; entering an even earlier
        // block changes nothing.
        if (_lastSelectedBlock != nullptr && _selectedBlocks.size() >= 2 &&
            _selectedBlocks[_selectedBlocks.size() - 2] == block) {
            RemoveTail();
        } else if (CanBeAddedToChain(*block)) {
            AddToChain(*block);
        }
        break;
    case Cell::EventType::PointerUp:
        Release();
        break;
    case Cell::EventType::PointerDrag:
        if (_lastSelectedBlock != nullptr) {
            _lastSelectedBlock->UpdateConnectorWithScreenPosition(screenPosition);
        }
        break;
    case Cell::EventType::PointerExit:
    case Cell::EventType::None:
        break;
    }
}

void GameLogicController::HandleBackgroundPointerEvent(Cell::EventType type,
                                                       std::optional<engine::Vector2> screenPosition) {
    // Without a chain the background is ignored, so a release there does not reach the OnPointerUp
    // listeners, whereas a release on a block does.
    if (_lastSelectedBlock == nullptr) {
        return;
    }
    switch (type) {
    case Cell::EventType::PointerDown:
        ResetChain();
        break;
    case Cell::EventType::PointerUp:
        Release();
        break;
    case Cell::EventType::PointerEnter:
    case Cell::EventType::PointerDrag:
        _lastSelectedBlock->UpdateConnectorWithScreenPosition(screenPosition);
        break;
    case Cell::EventType::PointerExit:
    case Cell::EventType::None:
        break;
    }
}

// The second block must equal the first; later ones may equal the tail or be one power higher.
// After 3, 3 the next may be 3 or 4, and after a 4 it may be 4 or 5.
bool GameLogicController::CanBeAddedToChain(const Cell::BoardBlock& candidate) const {
    if (_lastSelectedBlock == nullptr || &candidate == _lastSelectedBlock) {
        return false;
    }
    const int tailPower = _lastSelectedBlock->PowerOfTwo();
    if (_selectedBlocks.size() == 1 && candidate.PowerOfTwo() != tailPower) {
        return false;
    }
    if (candidate.PowerOfTwo() != tailPower && candidate.PowerOfTwo() != tailPower + 1) {
        return false;
    }
    // A difference of at most one in both row and column, so diagonal neighbours count.
    if (std::abs(candidate.Row() - _lastSelectedBlock->Row()) > 1 ||
        std::abs(candidate.Column() - _lastSelectedBlock->Column()) > 1) {
        return false;
    }
    return std::ranges::find(_selectedBlocks, &candidate) == _selectedBlocks.end();
}

void GameLogicController::AddToChain(Cell::BoardBlock& block) {
    // Must run before the tail moves on, because it is the old tail's connector that points to the
    // new block.
    _lastSelectedBlock->UpdateConnectorWithLocalPosition(block.LocalPosition());
    block.OnSelect();
    _lastSelectedBlock = &block;
    _selectedBlocks.push_back(&block);
    _selectedBlockPowers.push_back(block.PowerOfTwo());
    UpdateMergedValue();
    OnBlockAdded.Invoke();
}

// Needs a non-null tail; the caller ensures it by requiring at least two blocks.
void GameLogicController::RemoveTail() {
    _lastSelectedBlock->OnDeselect();
    _selectedBlocks.pop_back();
    _selectedBlockPowers.pop_back();
    UpdateMergedValue();
    _lastSelectedBlock = _selectedBlocks.empty() ? nullptr : _selectedBlocks.back();
    OnBlockRemoved.Invoke();
}

void GameLogicController::UpdateMergedValue() {
    _mergedValue = CalculateMergedValue(_selectedBlockPowers);
    if (!_onMergedValueChanged) {
        return;
    }
    // A chain of one block has no merged value either, so it is reported like an empty one, with
    // length 0.
    if (_mergedValue < 0) {
        _onMergedValueChanged(std::nullopt, 0);
    } else {
        _onMergedValueChanged(_mergedValue, ChainLength());
    }
}

// Listeners of OnPointerUp run after the chain has been cleared, and receive false when it was too
// short or the tutorial refused it.
void GameLogicController::Release() {
    const bool merged = TryMergeSelectedBlocks();
    OnPointerUp.Invoke(merged);
}

bool GameLogicController::TryMergeSelectedBlocks() {
    if (_selectedBlocks.size() < 2) {
        ResetChain();
        return false;
    }
    // During the tutorial the length must match exactly: a longer chain is refused just like a
    // shorter one.
    if (_tutorialController != nullptr && _tutorialController->TutorialInProgress() &&
        ChainLength() != _tutorialController->RequiredMergeBlocks()) {
        _tutorialController->OnInvalidMergeMade();
        ResetChain();
        return false;
    }
    // Listeners get a copy, so the list they are given stays intact even if the member is cleared
    // during the call. The reset comes afterwards because it also sets the merged value back to
    // -1.
    const Chain chain = _selectedBlocks;
    OnMergeMade.Invoke(chain, _mergedValue);
    ResetChain();
    return true;
}

// OnReset fires while the chain is still filled, and also when there was none. The closing update
// then reports that there is no merged value.
void GameLogicController::ResetChain() {
    OnReset.Invoke();
    for (Cell::BoardBlock* block : _selectedBlocks) {
        block->OnDeselect();
    }
    _lastSelectedBlock = nullptr;
    _selectedBlocks.clear();
    _selectedBlockPowers.clear();
    UpdateMergedValue();
}

} // namespace Kestrion::Tallyworks::Board
