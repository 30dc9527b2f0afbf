/*
 * Turns five engine pointer callbacks into calls of one event, told apart by EventType. Each
 * handler only picks its type and goes through Raise, which adds the block given at construction.
 * The component holds no state of the gesture, so listeners must follow a press or drag
 * themselves.
 */
#pragma once

#include "board/cell/EventType.hpp"
#include "engine/Component.hpp"
#include "engine/ui/PointerEventData.hpp"

namespace Kestrion::Tallyworks::Scripts::Events {
class BoardBlockPointerEvents;
}

namespace Kestrion::Tallyworks::Board::Cell {

class BoardBlock;

// Passes the pointer callbacks of one block on to the board's block event, with the block
// and the pointer's screen position.
class BlockEventTriggerController : public engine::Component,
                                    public engine::ui::IPointerDownHandler,
                                    public engine::ui::IPointerUpHandler,
                                    public engine::ui::IPointerEnterHandler,
                                    public engine::ui::IPointerExitHandler,
                                    public engine::ui::IDragHandler {
public:
    // Both references are kept as pointers, so the block and the event must outlive this
    // component.
    BlockEventTriggerController(BoardBlock& block, Scripts::Events::BoardBlockPointerEvents& pointerEvents)
        : _block(&block), _pointerEvents(&pointerEvents) {}

    void OnPointerDown(engine::ui::PointerEventData& data) override { Raise(EventType::PointerDown, data); }
    void OnPointerUp(engine::ui::PointerEventData& data) override { Raise(EventType::PointerUp, data); }
    void OnPointerEnter(engine::ui::PointerEventData& data) override { Raise(EventType::PointerEnter, data); }
    void OnPointerExit(engine::ui::PointerEventData& data) override { Raise(EventType::PointerExit, data); }
    // OnDrag maps to PointerDrag, the one type not named exactly after its handler.
    void OnDrag(engine::ui::PointerEventData& data) override { Raise(EventType::PointerDrag, data); }

protected:
    // Work happens only in the callbacks, so no frame updates are asked for.
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Raise(EventType type, const engine::ui::PointerEventData& data) const;

    BoardBlock* _block;
    Scripts::Events::BoardBlockPointerEvents* _pointerEvents;
};

} // namespace Kestrion::Tallyworks::Board::Cell
