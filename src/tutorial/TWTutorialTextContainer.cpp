/*
 * Gives several labels the same text and shows or hides a logo beside them, depending on whether
 * an image is passed.
 */
#include "tutorial/TWTutorialTextContainer.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"

#include <utility>

TWTutorialTextContainer::TWTutorialTextContainer(std::vector<engine::ui::Label*> textViews,
                                                 engine::ui::Image* logoView)
    : _textViews(std::move(textViews)), _logoView(logoView) {}

void TWTutorialTextContainer::SetData(std::string text, engine::render::SpritePtr image) {
    if (image != nullptr) {
        text += kImageLineBreaks;
    }
    for (engine::ui::Label* view : _textViews) {
        view->SetText(text);
    }
    if (_logoView != nullptr) {
        // The image is tested before the move on the next line empties it. A null image disables
        // the logo and clears its sprite.
        _logoView->SetEnabled(image != nullptr);
        _logoView->SetSprite(std::move(image));
    }
}

// Shrinks the owner to nothing; SetData does not restore the scale.
void TWTutorialTextContainer::Hide() {
    engine::ui::RectTransform::Of(Owner())->SetLocalScale({0, 0, 0});
}
