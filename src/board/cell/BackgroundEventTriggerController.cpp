/*
 * Raises one pointer event per callback, turning a pointer to event data into an optional screen
 * position so that null data becomes nullopt.
 */
#include "board/cell/BackgroundEventTriggerController.hpp"

#include "board/cell/BackgroundPointerEvents.hpp"

#include <optional>

namespace Kestrion::Tallyworks::Board::Cell {

void BackgroundEventTriggerController::Raise(EventType type, const engine::ui::PointerEventData* data) const {
    _pointerEvents->Invoke(type,
                           data != nullptr ? std::optional<engine::Vector2>(data->position) : std::nullopt);
}

} // namespace Kestrion::Tallyworks::Board::Cell
