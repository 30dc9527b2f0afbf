/*
 * Turns a local rect into an unrotated screen rect around its transformed centre; rotation and
 * scale travel beside it, so drawing has to turn the rect about that centre.
 */
#include "engine/ui/Graphic.hpp"

namespace engine::ui {

void GraphicContext::PlaceOnScreen(const engine::Rect& local, render::DrawCommand& command) const {
    const Affine2& m = placement.world;
    const Vector2 centre = ToScreen(m.Apply(local.Center()));
    const float width = local.width * m.ScaleX() * scaleFactor;
    const float height = local.height * m.ScaleY() * scaleFactor;
    command.rect = {centre.x - width / 2, centre.y - height / 2, width, height};
    command.rotationDegrees = m.RotationDegrees();
    command.scale = {m.ScaleX(), m.ScaleY()};
}

} // namespace engine::ui
