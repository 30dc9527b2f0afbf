/*
 * Lifts an object by overriding its canvas sorting and keeps in a record what is needed to undo
 * it. If an object is lifted twice, the records must be undone last first: the second one holds
 * the raised order of the first as its "before".
 */
#include "shell/uitools/HighlighterUtility.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Canvas.hpp"

HighlightedObject HighlighterUtility::HighlightObject(engine::SceneObject& object, bool addGraphicRaycaster,
                                                      int sortingOrder) {
    HighlightedObject record;
    record.object = &object;
    auto* canvas = object.GetComponent<engine::ui::Canvas>();
    if (canvas == nullptr) {
        canvas = &object.AddComponent<engine::ui::Canvas>();
        record.addedCanvas = true;
    }
    record.canvas = canvas;
    // Read before the override below, or the record would hold the raised values.
    record.overrideSorting = canvas->OverrideSorting();
    record.sortingOrder = canvas->SortingOrder();
    // A ray-caster that was there already is recorded but not marked as added, so undoing leaves
    // it in place.
    if (addGraphicRaycaster) {
        auto* raycaster = object.GetComponent<engine::ui::GraphicRaycaster>();
        if (raycaster == nullptr) {
            raycaster = &object.AddComponent<engine::ui::GraphicRaycaster>();
            record.addedRaycaster = true;
        }
        record.raycaster = raycaster;
    }
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(sortingOrder);
    return record;
}

void HighlighterUtility::DeactivateHighlight(const HighlightedObject& record) {
    if (record.object.Get() == nullptr) {
        return;
    }
    if (engine::ui::GraphicRaycaster* raycaster = record.raycaster.Get();
        raycaster != nullptr && record.addedRaycaster) {
        // Off at once: the removal itself waits for the end of the frame.
        raycaster->SetEnabled(false);
        engine::Destroy(*raycaster);
    }
    // Checked apart from the object, as the canvas can be gone while the object remains.
    if (engine::ui::Canvas* canvas = record.canvas.Get()) {
        canvas->SetOverrideSorting(record.overrideSorting);
        canvas->SetSortingOrder(record.sortingOrder);
        if (record.addedCanvas) {
            // Without its override it already draws with its parent until it goes.
            engine::Destroy(*canvas);
        }
    }
}
