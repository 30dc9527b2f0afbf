#pragma once

#include "engine/Math.hpp"
#include "engine/ui/GraphicEffect.hpp"

namespace engine::ui {

// Blends the graphics of its object from one colour to another, top to bottom or left
// to right, on top of their own colour.
class Gradient : public GraphicEffect {
public:
    enum class Direction { Vertical, Horizontal };

    Direction GetDirection() const { return _direction; }
    void SetDirection(Direction direction) { _direction = direction; }
    // Top (vertical) or left (horizontal).
    Color Color1() const { return _color1; }
    // Bottom or right.
    Color Color2() const { return _color2; }
    void SetColors(Color first, Color second) { _color1 = first, _color2 = second; }

    void Modify(render::DrawCommand& command) const override;

private:
    Direction _direction = Direction::Vertical;
    Color _color1 = Color::White();
    Color _color2 = Color::White();
};

} // namespace engine::ui
