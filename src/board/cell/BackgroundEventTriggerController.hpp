#pragma once

#include "board/cell/EventType.hpp"
#include "engine/Component.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Kestrion::Tallyworks::Scripts::Events {
class BackgroundPointerEvents;
}

namespace Kestrion::Tallyworks::Board::Cell {

// Passes the pointer callbacks of the board background on to the background event. A
// callback without pointer data (a scripted one) raises the event without a position, and
// the chain logic then leaves the connector where it is.
class BackgroundEventTriggerController : public engine::Component,
                                         public engine::ui::IPointerDownHandler,
                                         public engine::ui::IPointerUpHandler,
                                         public engine::ui::IPointerEnterHandler,
                                         public engine::ui::IPointerExitHandler,
                                         public engine::ui::IDragHandler {
public:
    explicit BackgroundEventTriggerController(Scripts::Events::BackgroundPointerEvents& pointerEvents)
        : _pointerEvents(&pointerEvents) {}

    void OnPointerDown(engine::ui::PointerEventData& data) override { Raise(EventType::PointerDown, &data); }
    void OnPointerUp(engine::ui::PointerEventData& data) override { Raise(EventType::PointerUp, &data); }
    void OnPointerEnter(engine::ui::PointerEventData& data) override {
        Raise(EventType::PointerEnter, &data);
    }
    void OnPointerExit(engine::ui::PointerEventData& data) override { Raise(EventType::PointerExit, &data); }
    void OnDrag(engine::ui::PointerEventData& data) override { Raise(EventType::PointerDrag, &data); }
    // Null data: no position.
    void Raise(EventType type, const engine::ui::PointerEventData* data) const;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    Scripts::Events::BackgroundPointerEvents* _pointerEvents;
};

} // namespace Kestrion::Tallyworks::Board::Cell
