/*
 * Supplies the powers new blocks are drawn from, looked up in a table by a maximum power. Init
 * must run first, since the lookups go through the table it stores. UpdateAvailablePicks copies
 * the list for a maximum into this object, and GenerateNewValue draws from that copy until the
 * next update. UpdateAddedPick and UpdateRemovedPick only query the table and leave the copy as it
 * was.
 */
#include "board/data/BoardDataAvailablePicks.hpp"

#include "board/data/AvailablePicksForValueScriptableObject.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/Engine.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board::Data {

void BoardDataAvailablePicks::Init(
    const ScriptableObjects::AvailablePicksForValueScriptableObject* availablePicks,
    const ScriptableObjects::PossibleValuesScriptableObject* possibleValues) {
    _availablePicksScriptableObject = availablePicks;
    _possibleValuesScriptableObject = possibleValues;
    // Without possible values the cap is 0, so GetAllowedValue then turns every power into 0.
    _maxAllowedBlockValue = possibleValues != nullptr ? possibleValues->HighestKey() : 0;
}

int BoardDataAvailablePicks::GetAllowedValue(int value) const {
    // std::clamp needs its upper bound at or above the lower one, so a negative cap counts as 0.
    // With a cap of 11, 13 becomes 11 and -2 becomes 0.
    return std::clamp(value, 0, std::max(_maxAllowedBlockValue, 0));
}

bool BoardDataAvailablePicks::HasTable() const {
    if (_availablePicksScriptableObject == nullptr) {
        CoreLogger::Error("Check available picks dictionary");
        return false;
    }
    return true;
}

void BoardDataAvailablePicks::UpdateAvailablePicks(int maxPowerOfTwo) {
    if (!HasTable()) {
        return;
    }
    _availablePicks = _availablePicksScriptableObject->GetAvailablePicksForValue(maxPowerOfTwo);
    // An empty list has no minimum to take, so it is given as 0.
    _minAvailablePickValue = _availablePicks.empty() ? 0 : std::ranges::min(_availablePicks);
}

void BoardDataAvailablePicks::UpdateAddedPick(int maxPowerOfTwo, std::optional<int>& addedPick) const {
    addedPick.reset();
    if (HasTable()) {
        addedPick = _availablePicksScriptableObject->GetAddedPickForValue(maxPowerOfTwo);
    }
}

void BoardDataAvailablePicks::UpdateRemovedPick(int maxPowerOfTwo, std::optional<int>& oldMin,
                                                std::optional<int>& newMin) const {
    oldMin.reset();
    newMin.reset();
    if (!HasTable()) {
        return;
    }
    oldMin = _availablePicksScriptableObject->GetRemovedPickForValue(maxPowerOfTwo);
    const std::vector<int> picks = _availablePicksScriptableObject->GetAvailablePicksForValue(maxPowerOfTwo);
    if (oldMin && !picks.empty()) {
        newMin = std::ranges::min(picks);
    }
}

int BoardDataAvailablePicks::GenerateNewValue() const {
    if (_availablePicks.empty()) {
        CoreLogger::Error("AvailablePicks is null or empty!");
        return -1;
    }
    // The draw is over positions, not distinct powers: in a list of 1, 1, 2 the power 1 comes up
    // twice as often as 2.
    const int index =
        engine::Engine::Current()->GetRandom().Range(0, static_cast<int>(_availablePicks.size()));
    return _availablePicks[static_cast<std::size_t>(index)];
}

} // namespace Kestrion::Tallyworks::Board::Data
