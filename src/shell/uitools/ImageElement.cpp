/*
 * Looks up the image on first use and passes sprites on to it; with no image found, setting a
 * sprite does nothing.
 */
#include "shell/uitools/ImageElement.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"

#include <utility>

engine::ui::Image* ImageElement::ThisImage() {
    if (!_image.IsSet()) {
        _image = Owner().GetComponentInChildren<engine::ui::Image>(true);
    }
    return _image.Get();
}

void ImageElement::SetImage(engine::render::SpritePtr sprite) {
    if (engine::ui::Image* image = ThisImage()) {
        image->SetSprite(std::move(sprite));
    }
}
