/*
 * Fills one draw command with the texture over the placed rect; false means the tinted alpha is
 * not above zero.
 */
#include "engine/ui/RawImage.hpp"

namespace engine::ui {

bool RawImage::BuildCommand(const GraphicContext& context, render::DrawCommand& command) const {
    command.kind = render::DrawCommand::Kind::Image;
    context.PlaceOnScreen(context.placement.rect, command);
    command.color = Tinted(context.alpha);
    command.sprite = _texture;
    return command.color.a > 0;
}

} // namespace engine::ui
