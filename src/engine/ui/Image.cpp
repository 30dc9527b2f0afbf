/*
 * Builds the draw command for a sprite or plain rectangle, narrowing the area first when the
 * aspect is kept, and can size the rect to the sprite. Both paths read the active sprite, so an
 * override also decides the ratio and the native size.
 */
#include "engine/ui/Image.hpp"

#include "engine/ui/RectTransform.hpp"

namespace engine::ui {

void Image::SetNativeSize() {
    const render::SpritePtr& shown = ActiveSprite();
    RectTransform* rect = Rect();
    if (shown == nullptr || rect == nullptr || shown->nativeWidth <= 0 || shown->nativeHeight <= 0) {
        return;
    }
    rect->SetSizeDelta({shown->nativeWidth, shown->nativeHeight});
}

bool Image::BuildCommand(const GraphicContext& context, render::DrawCommand& command) const {
    engine::Rect area = context.placement.rect;
    const render::SpritePtr& shown = ActiveSprite();
    if (_preserveAspect && shown != nullptr && shown->nativeWidth > 0 && shown->nativeHeight > 0) {
        const float aspect = shown->nativeWidth / shown->nativeHeight;
        const Vector2 centre = area.Center();
        // A 200 by 100 area with a square sprite compares 2 with 1, so the width drops to 100 and
        // x moves in by 50.
        if (area.width / area.height > aspect) {
            area.width = area.height * aspect;
        } else {
            area.height = area.width / aspect;
        }
        area.x = centre.x - area.width / 2;
        area.y = centre.y - area.height / 2;
    }
    command.kind = render::DrawCommand::Kind::Image;
    context.PlaceOnScreen(area, command);
    command.color = Tinted(context.alpha);
    command.sprite = shown;
    command.pixelsPerUnit = context.scaleFactor;
    command.fill = _fillMethod;
    command.fillAmount = _fillMethod == render::FillMethod::None ? 1.0f : _fillAmount;
    // A zero fill amount hides the image only while a fill method is set.
    return command.color.a > 0 && (_fillMethod == render::FillMethod::None || _fillAmount > 0);
}

} // namespace engine::ui
