/*
 * Switches a header between its usual content and a preview of the merged block. The stored power
 * and the visible container change together, so MergedValue tells which of the two is showing.
 */
#include "board/TopElementsController.hpp"

#include "board/DisplayBlockHelper.hpp"
#include "engine/SceneObject.hpp"

namespace Kestrion::Tallyworks::Board {

// Puts the header into its usual state whatever the scene objects' initial visibility was.
void TopElementsController::Init() {
    HideMergedValue();
}

void TopElementsController::ShowMergedValue(int mergeValue) {
    _mergedValue = mergeValue;
    ShowPreview(true);
    if (_parts.displayBlock != nullptr) {
        _parts.displayBlock->UpdateForValue(mergeValue);
    }
}

void TopElementsController::HideMergedValue() {
    _mergedValue.reset();
    ShowPreview(false);
}

void TopElementsController::ShowPreview(bool shown) {
    // The two containers get opposite flags, so they are not shown together.
    if (_parts.defaultContainer != nullptr) {
        _parts.defaultContainer->SetActive(!shown);
    }
    if (_parts.displayBlockContainer != nullptr) {
        _parts.displayBlockContainer->SetActive(shown);
    }
}

} // namespace Kestrion::Tallyworks::Board
