#pragma once

#include "engine/Math.hpp"
#include "engine/ui/GraphicEffect.hpp"

namespace engine::ui {

// A bright band that sweeps across the graphics of its object, clipped to them. While
// playing it runs from one side to the other in `duration` seconds, rests `interval`
// seconds and starts again when looping; `location` (0..1) can also be set directly.
class Shine : public GraphicEffect {
public:
    Color GetColor() const { return _color; }
    void SetColor(Color color) { _color = color; }
    // Band width as a fraction of the graphic's width.
    float Width() const { return _width; }
    void SetWidth(float width) { _width = width; }
    float Rotation() const { return _rotation; }
    void SetRotation(float degrees) { _rotation = degrees; }
    float Duration() const { return _duration; }
    void SetDuration(float seconds) { _duration = seconds; }
    float Interval() const { return _interval; }
    void SetInterval(float seconds) { _interval = seconds; }
    bool Loop() const { return _loop; }
    void SetLoop(bool loop) { _loop = loop; }
    float Location() const { return _location; }
    void SetLocation(float location) { _location = location; }

    void Play();
    void Stop();
    bool IsPlaying() const { return _playing; }

    void DrawAfter(const render::DrawCommand& drawn, render::DrawList& list) const override;

protected:
    void Update() override;
    unsigned Updates() const override { return kUpdate; }

private:
    Color _color{1, 1, 1, 0.5f};
    float _width = 0.25f;
    float _rotation = 20.0f;
    float _duration = 1.0f;
    float _interval = 2.0f;
    bool _loop = true;
    float _location = 0.0f;
    bool _playing = false;
    double _elapsed = 0.0;
};

} // namespace engine::ui
