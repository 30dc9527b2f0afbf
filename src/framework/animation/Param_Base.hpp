#pragma once

#include "engine/Math.hpp"
#include "engine/tween/AnimationCurve.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/Tween.hpp"

// The timing of one animation step and, in the subtypes, its target values.
class Param_Base {
public:
    enum class EaseMethodType { Ease = 0, AnimationCurve = 1 };
    // Where the target starts from: the value it had when its animation component
    // started, wherever it is now, or the start value given here.
    enum class StartValueType { CachedAtStart = 0, Current = 1, Override = 2 };

    virtual ~Param_Base() = default;

    // The easing and speed of these parameters on a tween.
    void ApplyTo(engine::tween::Tweener& tween) const;

    EaseMethodType EaseMethod = EaseMethodType::Ease;
    float Duration = 0.5f;
    engine::tween::Ease EaseType = engine::tween::Ease::OutQuad;
    engine::tween::AnimationCurve AnimationCurve;
    // Time scale of the tween; inside a sequence the sequence's clock rules.
    float Speed = 1.0f;
    StartValueType StartValue = StartValueType::Current;
};

class Param_Scale : public Param_Base {
public:
    engine::Vector3 StartScale{1, 1, 1};
    engine::Vector3 EndValue{1, 1, 1};
};

class Param_PunchScale : public Param_Base {
public:
    engine::Vector3 Punch{0.2f, 0.2f, 0.2f};
    int Vibrato = 10;
    float Elasticity = 1.0f;
};

class Param_Shake : public Param_Base {
public:
    engine::Vector3 Strength{10, 10, 0};
    int Vibrato = 10;
    float Randomness = 90.0f;
    bool Snapping = false;
    bool FadeOut = true;
};

class Param_LocalMove : public Param_Base {
public:
    engine::Vector3 StartPosition;
    engine::Vector3 EndValue;
};

// Euler angles in degrees.
class Param_LocalRotate : public Param_Base {
public:
    engine::Vector3 StartRotation;
    engine::Vector3 EndValue;
};

class Param_Fade : public Param_Base {
public:
    float StartAlpha = 1.0f;
    float EndValue = 1.0f;
};

class Param_CanvasGroupAlpha : public Param_Base {
public:
    float StartAlpha = 1.0f;
    float EndValue = 1.0f;
};
