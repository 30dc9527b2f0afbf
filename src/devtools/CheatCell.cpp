/*
 * Turns the text of one cell's input field into a power, keeps it with the cell's row and column,
 * and shows the matching label. An edit enters through OnValueChanged, which stores the power and
 * updates the label before it notifies, so a controller that reads the cell back during the call
 * finds the new data. Edits reach a controller only after Initialize has set one.
 */
#include "devtools/CheatCell.hpp"

#include "board/data/PossibleValuesScriptableObject.hpp"
#include "devtools/CheatBoardController.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/Label.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/utils/StringExtensions.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::CheatBoard {

CheatCell::CheatCell(const ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
                     engine::ui::Label* blockValue, engine::ui::InputField* inputField)
    : _possibleValues(possibleValues), _blockValue(blockValue), _inputField(inputField) {}

void CheatCell::Initialize(CheatBoardController& controller, int row, int column, int value) {
    _cheatBoardController = &controller;
    _blockInternalData = {value, row, column, false};
    SetLabel(DisplayText(value));
    if (_inputField != nullptr) {
        // Set silently, so showing the starting value does not come back through OnValueChanged as
        // an edit.
        _inputField->SetTextWithoutNotify(std::to_string(value));
    }
}

void CheatCell::OnValueChanged(const std::string& text) {
    if (text.empty()) {
        SetLabel("0");
        if (_inputField != nullptr) {
            _inputField->SetTextWithoutNotify("0");
        }
        _blockInternalData.PowerOfTwo = 0;
        NotifyCleared();
        return;
    }
    // A negative power would reach the saved board, where no block can show it.
    const int power = std::max(0, StringExtensions::IntParse(text));
    // The field keeps what was typed: for "-3" it still reads -3 while the stored power is 0.
    _blockInternalData.PowerOfTwo = power;
    SetLabel(DisplayText(power));
    NotifyController(power);
}

void CheatCell::OnEnable() {
    if (_inputField != nullptr) {
        _inputField->OnValueChanged().Add(engine::Bind<&CheatCell::OnValueChanged>(this));
    }
}

// Binds the same method and object as OnEnable, which is how Remove finds the listener.
void CheatCell::OnDisable() {
    if (_inputField != nullptr) {
        _inputField->OnValueChanged().Remove(engine::Bind<&CheatCell::OnValueChanged>(this));
    }
}

void CheatCell::NotifyController(int value) {
    if (_cheatBoardController != nullptr) {
        _cheatBoardController->OnCellValueUpdated(value);
    }
}

std::string CheatCell::DisplayText(int power) const {
    if (_possibleValues == nullptr) {
        CoreLogger::Error("Invalid _possibleValues");
        return {};
    }
    // A power missing from the table gives an empty label, without a log line.
    const ScriptableObjects::PossibleValue* value = _possibleValues->Find(power);
    return value != nullptr ? value->DisplayValue : std::string{};
}

void CheatCell::SetLabel(const std::string& text) {
    if (_blockValue != nullptr) {
        _blockValue->SetText(text);
    }
}

} // namespace Kestrion::Tallyworks::CheatBoard
