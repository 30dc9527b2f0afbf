#include "progression/UI_MedalView.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"

namespace Kestrion::Tallyworks::UI {

engine::ui::RectTransform* UI_MedalView::RectTransform() const {
    return engine::ui::RectTransform::Of(Owner());
}

} // namespace Kestrion::Tallyworks::UI
