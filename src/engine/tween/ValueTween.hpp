#pragma once

#include "engine/Math.hpp"
#include "engine/tween/TweenCore.hpp"

#include <functional>
#include <utility>

namespace engine::tween {

// Arithmetic a tweened value needs; colours have no operators of their own.
template <class T>
struct ValueMath {
    static T Add(T a, T b) { return a + b; }
    static T Sub(T a, T b) { return a - b; }
    static T Scale(T a, float s) { return a * s; }
};

template <>
struct ValueMath<Color> {
    static Color Add(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
    static Color Sub(Color a, Color b) { return {a.r - b.r, a.g - b.g, a.b - b.b, a.a - b.a}; }
    static Color Scale(Color a, float s) { return {a.r * s, a.g * s, a.b * s, a.a * s}; }
};

// A tween of one value reached through a getter and a setter: from the value it finds
// when it starts (or a From value) to the end value, absolute or relative.
template <class T>
class ValueTween : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;
    using Math = ValueMath<T>;

    ValueTween(std::int64_t createdFrame, Easing easing, double duration, Getter getter, Setter setter,
               T endValue)
        : TweenCore(createdFrame, std::move(easing), duration), _getter(std::move(getter)),
          _setter(std::move(setter)), _endValue(endValue) {}

    void SetRelative(bool relative) override { _relative = relative; }

    // Swaps the ends: the target jumps to the given end (or current + end when relative)
    // at once and tweens back to where it was.
    void MakeFrom(bool relative) override {
        if (HasStarted() || !_getter || !_setter) {
            return;
        }
        _end = _getter();
        _start = relative ? Math::Add(_end, _endValue) : _endValue;
        _fromSet = true;
        _setter(_start);
    }

    void Release() override {
        TweenCore::Release();
        _getter = {};
        _setter = {};
    }

protected:
    void Startup() override {
        if (_fromSet || !_getter) {
            return;
        }
        _start = _getter();
        _end = _relative ? Math::Add(_start, _endValue) : _endValue;
    }

    void Render(double /*from*/, double to, bool /*loopStart*/, bool /*callbacks*/) override {
        if (!_setter) {
            return;
        }
        const double duration = LoopDuration();
        _setter(ValueAt(duration > 0.0 ? static_cast<float>(to / duration) : 1.0f));
    }

    // The value at linear progress t of the current loop.
    virtual T ValueAt(float t) const {
        return Math::Add(Offset(),
                         Math::Add(_start, Math::Scale(Math::Sub(_end, _start), GetEasing().Apply(t))));
    }

    // How far incremental loops have carried the value.
    T Offset() const {
        if (Loop() != LoopType::Incremental) {
            return Math::Scale(_start, 0.0f);
        }
        return Math::Scale(Math::Sub(_end, _start), static_cast<float>(LoopIndex()));
    }

    T Start() const { return _start; }
    T End() const { return _end; }
    bool Relative() const { return _relative; }
    void SetEnds(T start, T end) {
        _start = start;
        _end = end;
    }

private:
    Getter _getter;
    Setter _setter;
    T _endValue;
    T _start{};
    T _end{};
    bool _relative = false;
    bool _fromSet = false;
};

} // namespace engine::tween
