#pragma once

#include "board/cell/EventType.hpp"
#include "engine/Callback.hpp"
#include "engine/Math.hpp"
#include "engine/Trackable.hpp"

#include <optional>
#include <span>
#include <vector>

namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}
namespace Kestrion::Tallyworks::Scripts::Events {
class BoardBlockPointerEvents;
class BackgroundPointerEvents;
} // namespace Kestrion::Tallyworks::Scripts::Events
namespace Kestrion::Tallyworks::Tutorial {
class TutorialController;
}

namespace Kestrion::Tallyworks::Board {

// Turns the pointer events of the blocks and of the board background into a chain: a
// press starts it, entering blocks that the chain rule admits grows it, entering the
// second-to-last block undoes the last step, and a release reports a merge of two or more
// blocks with the power they make, or drops the chain.
class GameLogicController : public engine::Trackable {
public:
    using Chain = std::vector<Cell::BoardBlock*>;
    using MergeCallback = engine::Callback<void(const Chain&, int)>;
    // The merged power (none below two blocks) and the chain length.
    using MergedValueCallback = engine::Callback<void(std::optional<int>, int)>;

    static constexpr float EPSILON = 0.001f;

    engine::Event<> OnBlockAdded;
    engine::Event<> OnBlockRemoved;
    engine::Event<> OnReset;
    // Whether the release reported a merge.
    engine::Event<bool> OnPointerUp;
    // A copy of the chain and the merged power.
    engine::Event<const Chain&, int> OnMergeMade;

    void SetReferences(Tutorial::TutorialController* tutorialController,
                       Scripts::Events::BoardBlockPointerEvents* blockPointerEvents,
                       Scripts::Events::BackgroundPointerEvents* backgroundPointerEvents,
                       MergeCallback onMergeCallback, MergedValueCallback onMergedValueChanged,
                       engine::Callback<void()> onBlockAdded, engine::Callback<void()> onBlockRemoved);
    void Activate();
    void Deactivate();

    void SubscribeToEvents(const engine::Callback<void()>& onBlockAdded,
                           const engine::Callback<void()>& onBlockRemoved, const MergeCallback& onMergeMade,
                           const engine::Callback<void()>& onReset,
                           const engine::Callback<void(bool)>& onPointerUp);
    void UnsubscribeFromEvents(const engine::Callback<void()>& onBlockAdded,
                               const engine::Callback<void()>& onBlockRemoved,
                               const MergeCallback& onMergeMade, const engine::Callback<void()>& onReset,
                               const engine::Callback<void(bool)>& onPointerUp);

    int ChainLength() const { return static_cast<int>(_selectedBlocks.size()); }
    // Only while ChainLength() is at least 1.
    Cell::BoardBlock* LastBlockInChain() const { return _selectedBlocks.back(); }
    int MergedValue() const { return _mergedValue; }

    // The power a chain of these powers merges into, -1 below two. Follows the merge table
    // exactly: sums in single precision, the logarithm in double precision.
    static int CalculateMergedValue(std::span<const int> powers);

    void HandleBlockPointerEvent(Cell::EventType type, Cell::BoardBlock* block,
                                 engine::Vector2 screenPosition);
    void HandleBackgroundPointerEvent(Cell::EventType type, std::optional<engine::Vector2> screenPosition);

private:
    bool CanBeAddedToChain(const Cell::BoardBlock& candidate) const;
    void AddToChain(Cell::BoardBlock& block);
    void RemoveTail();
    void UpdateMergedValue();
    void Release();
    bool TryMergeSelectedBlocks();
    void ResetChain();

    Tutorial::TutorialController* _tutorialController = nullptr;
    Scripts::Events::BoardBlockPointerEvents* _blockPointerEvents = nullptr;
    Scripts::Events::BackgroundPointerEvents* _backgroundPointerEvents = nullptr;
    MergedValueCallback _onMergedValueChanged;
    Chain _selectedBlocks;
    std::vector<int> _selectedBlockPowers;
    Cell::BoardBlock* _lastSelectedBlock = nullptr;
    int _mergedValue = -1;
};

} // namespace Kestrion::Tallyworks::Board
