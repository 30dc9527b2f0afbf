#pragma once

#include <optional>
#include <vector>

namespace Kestrion::Tallyworks::ScriptableObjects {
class AvailablePicksForValueScriptableObject;
class PossibleValuesScriptableObject;
} // namespace Kestrion::Tallyworks::ScriptableObjects

namespace Kestrion::Tallyworks::Board::Data {

// The spawn list new blocks draw their powers from; it follows the board's highest power.
class BoardDataAvailablePicks {
public:
    void Init(const ScriptableObjects::AvailablePicksForValueScriptableObject* availablePicks,
              const ScriptableObjects::PossibleValuesScriptableObject* possibleValues);

    // Clamped to [0, MaxAllowedBlockValue].
    int GetAllowedValue(int value) const;
    void UpdateAvailablePicks(int maxPowerOfTwo);
    void UpdateAddedPick(int maxPowerOfTwo, std::optional<int>& addedPick) const;
    // newMin is only given along with a retired power.
    void UpdateRemovedPick(int maxPowerOfTwo, std::optional<int>& oldMin, std::optional<int>& newMin) const;
    // Uniform over the list's entries; -1, after logging an error, when the list is empty.
    int GenerateNewValue() const;

    const std::vector<int>& AvailablePicks() const { return _availablePicks; }
    int MinAvailablePickValue() const { return _minAvailablePickValue; }
    int MaxAllowedBlockValue() const { return _maxAllowedBlockValue; }

private:
    bool HasTable() const;

    const ScriptableObjects::AvailablePicksForValueScriptableObject* _availablePicksScriptableObject =
        nullptr;
    const ScriptableObjects::PossibleValuesScriptableObject* _possibleValuesScriptableObject = nullptr;
    std::vector<int> _availablePicks;
    int _minAvailablePickValue = 0;
    int _maxAllowedBlockValue = 0;
};

} // namespace Kestrion::Tallyworks::Board::Data
