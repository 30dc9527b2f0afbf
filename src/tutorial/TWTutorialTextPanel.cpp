/*
 * Alternates a text and its image between two containers. The first SetData fills container 1, the
 * next container 2, then 1 again; each call hides the other at once and scales the filled one to
 * 1.
 */
#include "tutorial/TWTutorialTextPanel.hpp"

#include "engine/SceneObject.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/RectTransform.hpp"
#include "tutorial/TWTutorialTextContainer.hpp"

#include <utility>

namespace {

// Precondition: the container's object carries a RectTransform.
engine::ui::RectTransform& RectOf(const TWTutorialTextContainer& container) {
    return *engine::ui::RectTransform::Of(container.Owner());
}

} // namespace

TWTutorialTextPanel::TWTutorialTextPanel(TWTutorialTextContainer& textContainer1,
                                         TWTutorialTextContainer& textContainer2,
                                         float textPanelScaleDuration)
    : _textContainer1(textContainer1), _textContainer2(textContainer2),
      _textPanelScaleDuration(textPanelScaleDuration) {}

void TWTutorialTextPanel::SetData(const std::string& text, engine::render::SpritePtr image) {
    const bool toSecond = _activeContainer == 1;
    TWTutorialTextContainer& receiving = toSecond ? _textContainer2 : _textContainer1;
    TWTutorialTextContainer& other = toSecond ? _textContainer1 : _textContainer2;
    _activeContainer = toSecond ? 2 : 1;
    receiving.SetData(text, std::move(image));
    // A grow still running on the outgoing face is stopped first, or it would go on changing the
    // scale after Hide.
    engine::tween::DOKill(RectOf(other));
    other.Hide();
    engine::tween::DOKill(RectOf(receiving));
    engine::tween::DOScale(RectOf(receiving), 1, _textPanelScaleDuration);
}

// _activeContainer stays as it is, so the next text still goes to the face not used last.
void TWTutorialTextPanel::HideImmediately() {
    for (TWTutorialTextContainer* container : {&_textContainer1, &_textContainer2}) {
        engine::tween::DOKill(RectOf(*container));
        container->Hide();
    }
}
