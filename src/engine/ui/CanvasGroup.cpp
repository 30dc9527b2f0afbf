/*
 * Climbs from an object towards its root until an enabled group settles the answer.
 */
#include "engine/ui/CanvasGroup.hpp"

#include "engine/SceneObject.hpp"

namespace engine::ui {

bool CanvasGroup::AllowsInteraction(const SceneObject& object) {
    for (const SceneObject* o = &object; o != nullptr; o = o->Parent()) {
        const CanvasGroup* group = o->GetComponent<CanvasGroup>();
        if (group == nullptr || !group->Enabled()) {
            continue;
        }
        if (!group->Interactable()) {
            return false;
        }
        // Tested after the group's own flag, so a locked group that ignores its parents still
        // refuses.
        if (group->IgnoreParentGroups()) {
            return true;
        }
    }
    return true;
}

} // namespace engine::ui
