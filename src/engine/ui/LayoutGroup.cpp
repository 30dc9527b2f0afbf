#include "engine/ui/LayoutGroup.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/LayoutRebuilder.hpp"
#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void LayoutGroup::LateUpdate() {
    // The outermost group lays out everything below it, nested groups included.
    for (const SceneObject* o = Owner().Parent(); o != nullptr; o = o->Parent()) {
        if (const LayoutGroup* outer = o->GetComponent<LayoutGroup>();
            outer != nullptr && outer->IsActiveAndEnabled()) {
            return;
        }
    }
    if (RectTransform* rect = Rect()) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*rect);
    }
}

} // namespace engine::ui
