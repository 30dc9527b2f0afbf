/*
 * Moves a bright band across an image. Update turns accumulated frame time into a location from 0
 * to 1, and DrawAfter turns that location into a tilted band between a clip push and a pop. At
 * either end nothing is drawn, which is also how the pause between sweeps looks.
 */
#include "engine/ui/Shine.hpp"

#include "engine/Engine.hpp"

#include <cmath>

namespace engine::ui {

void Shine::Play() {
    _playing = true;
    _elapsed = 0.0;
    _location = 0.0f;
}

void Shine::Stop() {
    _playing = false;
}

void Shine::Update() {
    if (!_playing) {
        return;
    }
    _elapsed += GetEngine().DeltaTime();
    // With duration 1 and interval 2 a cycle lasts 3 seconds: 3.5 elapsed wraps to 0.5, and from 1
    // to 3 the location stays at 1.
    const double cycle = static_cast<double>(_duration) + (_loop ? _interval : 0.0f);
    if (_loop && cycle > 0) {
        _elapsed = std::fmod(_elapsed, cycle);
    }
    _location = _duration > 0 ? static_cast<float>(std::min(_elapsed / _duration, 1.0)) : 1.0f;
    if (!_loop && _elapsed >= _duration) {
        _playing = false;
    }
}

void Shine::DrawAfter(const render::DrawCommand& drawn, render::DrawList& list) const {
    if (drawn.kind != render::DrawCommand::Kind::Image || _location <= 0 || _location >= 1) {
        return;
    }
    render::DrawCommand clip;
    clip.kind = render::DrawCommand::Kind::PushClip;
    clip.rect = drawn.rect;
    list.Add(clip);

    const float band = drawn.rect.width * _width;
    // The band's centre runs from one band width before the rect to one past it. Width 100 and
    // fraction 0.25 give band 25 and travel 150, so location 0.5 centres it at 50.
    const float travel = drawn.rect.width + 2 * band;
    render::DrawCommand shine;
    shine.kind = render::DrawCommand::Kind::Image;
    const float reach = drawn.rect.height * 2; // tall enough to cover the rect when tilted
    shine.rect = {drawn.rect.x - band + travel * _location - band / 2,
                  drawn.rect.y + drawn.rect.height / 2 - reach / 2, band, reach};
    shine.rotationDegrees = drawn.rotationDegrees + _rotation;
    shine.color = {_color.r, _color.g, _color.b, _color.a * drawn.color.a};
    list.Add(std::move(shine));

    render::DrawCommand pop;
    pop.kind = render::DrawCommand::Kind::PopClip;
    list.Add(std::move(pop));
}

} // namespace engine::ui
