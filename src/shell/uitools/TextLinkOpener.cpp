/*
 * Converts the click from screen to the rect's local space, where the label looks for a link. A
 * click beside the links, or with no handler set, does nothing.
 */
#include "shell/uitools/TextLinkOpener.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

void TextLinkOpener::OnPointerClick(engine::ui::PointerEventData& data) {
    engine::ui::Label* text = ThisText();
    const auto* rect = engine::ui::RectTransform::Of(Owner());
    if (text == nullptr || rect == nullptr || !onLinkIntersected) {
        return;
    }
    if (const auto id = text->LinkAt(rect->ScreenPointToLocal(data.position))) {
        onLinkIntersected(*id);
    }
}
