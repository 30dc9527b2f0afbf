#pragma once

#include "engine/Component.hpp"
#include "framework/pools/ComponentPool.hpp"

class BoardSettingsVariable;

namespace engine::ui {
class RectTransform;
}
namespace Kestrion::Tallyworks::ScriptableObjects {
class BoardDataVariable;
class PossibleValuesScriptableObject;
} // namespace Kestrion::Tallyworks::ScriptableObjects
namespace Kestrion::Tallyworks::Board::Cell {
class BoardBlock;
}

namespace Kestrion::Tallyworks::Board {

// The board scene's table of shared variables, tables, containers and pools. It holds only
// what the board model reads so far; the other references join as their users arrive.
class BoardReferencesKeeper : public engine::Component {
public:
    struct References {
        ScriptableObjects::BoardDataVariable* boardData = nullptr;
        BoardSettingsVariable* boardSettings = nullptr;
        const ScriptableObjects::PossibleValuesScriptableObject* possibleValues = nullptr;
        ComponentPool<Cell::BoardBlock>* boardBlocksPool = nullptr;
        engine::ui::RectTransform* blocksContainer = nullptr;
        engine::ui::RectTransform* selectedBlocksContainer = nullptr;
        engine::ui::RectTransform* blockConnections = nullptr;
        float columnsSpacing = 0.0f;
    };

    explicit BoardReferencesKeeper(References references) : _references(references) {}

    ScriptableObjects::BoardDataVariable* BoardData() const { return _references.boardData; }
    BoardSettingsVariable* BoardSettings() const { return _references.boardSettings; }
    const ScriptableObjects::PossibleValuesScriptableObject* PossibleValues() const {
        return _references.possibleValues;
    }
    ComponentPool<Cell::BoardBlock>* BoardBlocksPool() const { return _references.boardBlocksPool; }
    engine::ui::RectTransform* BlocksContainerRectTransform() const { return _references.blocksContainer; }
    engine::ui::RectTransform* SelectedBlocksContainerRectTransform() const {
        return _references.selectedBlocksContainer;
    }
    engine::ui::RectTransform* BlockConnectionsRectTransform() const { return _references.blockConnections; }
    float ColumnsSpacing() const { return _references.columnsSpacing; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    References _references;
};

} // namespace Kestrion::Tallyworks::Board
