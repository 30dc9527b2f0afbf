/*
 * Shows one start-from option and passes clicks on to the controller. A click does not touch the
 * frame here: the controller stores the choice and calls UpdateGraphics on every view, so the old
 * frame goes out as the new one lights.
 */
#include "board/StartFromItem.hpp"

#include "board/DisplayBlockHelper.hpp"
#include "board/StartFromController.hpp"
#include "engine/SceneObject.hpp"

namespace Kestrion::Tallyworks::Board {

void StartFromItem::Init(StartFromController* controller, int blockValue, int price, int index) {
    _controller = controller;
    _index = index;
    if (_parts.connectedBlock != nullptr) {
        _parts.connectedBlock->UpdateForValue(blockValue);
    }
    if (_parts.priceText != nullptr) {
        _parts.priceText->SetActive(price > 0);
    }
}

void StartFromItem::UpdateGraphics(int selectedIndex) {
    if (_parts.frameRef != nullptr) {
        _parts.frameRef->SetActive(_index == selectedIndex);
    }
}

void StartFromItem::OnClick() {
    if (_controller != nullptr) {
        _controller->SetSelectedOption(_index);
    }
}

} // namespace Kestrion::Tallyworks::Board
