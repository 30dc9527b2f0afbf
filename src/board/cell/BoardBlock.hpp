#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/Math.hpp"

#include <optional>

namespace engine::ui {
class RectTransform;
}

namespace Kestrion::Tallyworks::Pools {
class PoolsController;
}

namespace Kestrion::Tallyworks::Board::Cell {

// The view of one block on the board. This form keeps the block's state only (power,
// cell, chain selection, race decoration, where it was placed); its look, motion,
// connector and input gating are to come. Every operation the board calls is virtual so
// that views, and test doubles, can take it over.
class BoardBlock : public engine::Component {
public:
    using ClickCallback = engine::Callback<void(BoardBlock*)>;

    virtual void SetReferences(Pools::PoolsController* poolsController,
                               engine::ui::RectTransform* normalStateParent,
                               engine::ui::RectTransform* selectedStateParent, ClickCallback onClickOnBlock);
    // Places the block at `position` (local to `parent`) with the given size.
    virtual void Init(engine::Vector2 position, engine::Vector2 size, engine::ui::RectTransform* parent,
                      engine::ui::RectTransform* connectorsParent);
    // Gives the block back to the block pool of its pools controller.
    virtual void Repool();

    int PowerOfTwo() const { return _powerOfTwo; }
    virtual void SetPowerOfTwo(int powerOfTwo) { _powerOfTwo = powerOfTwo; }
    int Row() const { return _row; }
    void SetRow(int row) { _row = row; }
    int Column() const { return _column; }
    void SetColumn(int column) { _column = column; }

    virtual void UpdateDetails(int powerOfTwo, int row, int column);
    virtual void UpdateDetails(int powerOfTwo);
    virtual void UpdateDetails(int row, int column);

    bool HasEpicRaceDecoration() const { return _hasEpicRaceDecoration; }
    virtual void SetHasEpicRaceDecoration(bool status) { _hasEpicRaceDecoration = status; }
    // Shows or hides the decoration and stores the flag.
    virtual void SetEpicRaceDecorationStatus(bool status) { _hasEpicRaceDecoration = status; }

    bool SelectedInChain() const { return _selectedInChain; }
    virtual void OnSelect() { _selectedInChain = true; }
    virtual void OnDeselect() { _selectedInChain = false; }

    // Stretches the block's connector to a point local to the blocks' container.
    virtual void UpdateConnectorWithLocalPosition(engine::Vector3 localPosition);
    // Stretches it to a screen point; nothing without one.
    virtual void UpdateConnectorWithScreenPosition(std::optional<engine::Vector2> position);

    // Where the block sits in the blocks' container.
    virtual engine::Vector3 LocalPosition() const { return _localPosition; }
    // Without a transform of its own, the block's container is taken as the world.
    virtual engine::Vector2 WorldPosition() const { return _localPosition.XY(); }
    engine::Vector2 Size() const { return _size; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Pools::PoolsController* _poolsController = nullptr;
    engine::ui::RectTransform* _normalStateParent = nullptr;
    engine::ui::RectTransform* _selectedStateParent = nullptr;
    engine::ui::RectTransform* _connectorsParent = nullptr;
    ClickCallback _onClickOnBlockCallback;
    engine::Vector3 _localPosition;
    engine::Vector2 _size;
    int _powerOfTwo = 0;
    int _row = 0;
    int _column = 0;
    bool _selectedInChain = false;
    bool _hasEpicRaceDecoration = false;
};

} // namespace Kestrion::Tallyworks::Board::Cell
