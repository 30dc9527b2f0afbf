/*
 * Writes the direction and both colours into a draw command and leaves the command's other fields
 * as they were.
 */
#include "engine/ui/Gradient.hpp"

namespace engine::ui {

void Gradient::Modify(render::DrawCommand& command) const {
    command.gradient = _direction == Direction::Vertical ? render::GradientDirection::Vertical
                                                         : render::GradientDirection::Horizontal;
    command.gradientFrom = _color1;
    command.gradientTo = _color2;
}

} // namespace engine::ui
