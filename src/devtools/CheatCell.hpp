#pragma once

#include "board/data/BlockInternalData.hpp"
#include "engine/Component.hpp"

#include <string>

namespace engine::ui {
class InputField;
class Label;
} // namespace engine::ui

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

namespace Kestrion::Tallyworks::CheatBoard {

class CheatBoardController;

// One editable cell of the board editor: the power typed into its field, with the
// block's label beside it. It follows its own field while enabled.
class CheatCell : public engine::Component {
public:
    // Any of them may be null: a cell without a table shows no labels, one without a field
    // takes no edits.
    CheatCell(const ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
              engine::ui::Label* blockValue, engine::ui::InputField* inputField);

    void Initialize(CheatBoardController& controller, int row, int column, int value);
    // Empty text is an empty cell, shown as "0". Anything else is read as a power: text that
    // is not a number, or a negative one, is 0.
    void OnValueChanged(const std::string& text);

    const Board::BlockInternalData& blockInternalData() const { return _blockInternalData; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    // Tells the controller about an edit.
    virtual void NotifyController(int value);
    // Tells the controller the field was emptied. A board cell has nothing to tell: its
    // data already says empty, and an empty cell raises no highest block.
    virtual void NotifyCleared() {}
    CheatBoardController* Controller() const { return _cheatBoardController; }

private:
    std::string DisplayText(int power) const;
    void SetLabel(const std::string& text);

    const ScriptableObjects::PossibleValuesScriptableObject* _possibleValues;
    engine::ui::Label* _blockValue;
    engine::ui::InputField* _inputField;
    Board::BlockInternalData _blockInternalData;
    CheatBoardController* _cheatBoardController = nullptr;
};

} // namespace Kestrion::Tallyworks::CheatBoard
