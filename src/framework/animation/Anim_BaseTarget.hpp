/*
 * Defines animations that drive one value of one target, with the shared procedure in a template
 * and the differences in small final classes. Play checks the parameter type, puts the target at
 * its start value, builds the tween and applies easing and speed. The start value comes from the
 * parameters, from a value cached once, or from wherever the target stands. A new kind supplies
 * Read, Write and Build, and overrides OverrideStart only if its parameters carry a start value.
 */
#pragma once

#include "engine/Math.hpp"
#include "engine/SceneObject.hpp"
#include "framework/animation/Anim_Base.hpp"
#include "framework/animation/Param_Base.hpp"
#include "framework/logging/LogChannel.hpp"

#include <optional>
#include <string>

namespace engine::ui {
class RectTransform;
}

// An animation of one target. Each kind reads and writes one value of the target and
// builds one tween of it from its parameter type.
class Anim_BaseTarget : public Anim_Base {
public:
    explicit Anim_BaseTarget(engine::ui::RectTransform& target) : _target(&target) {}

    engine::ui::RectTransform& Target() const { return *_target; }

protected:
    // A plain pointer, not owned: the target has to outlive the use of this animation.
    engine::ui::RectTransform* _target;
    // Set once and not cleared here, so the first cached value stays the start value for later
    // plays.
    bool _startValueSet = false;
};

// The common steps of every kind: parameter check, start value, easing.
template <class P, class V>
class Anim_TargetValue : public Anim_BaseTarget {
public:
    using Anim_BaseTarget::Anim_BaseTarget;

    // A null pointer gives false. Kinds with identical fields are still distinct:
    // Param_CanvasGroupAlpha is refused where Param_Fade is expected.
    bool CheckParameter(const Param_Base* parameters) const override {
        return dynamic_cast<const P*>(parameters) != nullptr;
    }

    engine::tween::Tween Play(const Param_Base* parameters) override {
        const P* typed = Typed(parameters);
        if (typed == nullptr) {
            return {};
        }
        // Reset comes before Build so the target already stands at its start when the tween is
        // made. With Override, StartScale 0 and EndValue 1, the scale is set to 0 and then a tween
        // to 1 is built. This happens at the call itself, so a step late in a sequence moves its
        // target while the sequence is still being built.
        ResetAnimation(typed);
        engine::tween::Tweener tween = Build(*typed);
        typed->ApplyTo(tween);
        return tween;
    }

    // Parameters of the wrong kind are ignored without a log entry, unlike in Play. With
    // StartValueType::Current neither branch runs and the target stays where it is.
    void ResetAnimation(const Param_Base* parameters) override {
        const P* typed = dynamic_cast<const P*>(parameters);
        if (typed == nullptr) {
            return;
        }
        if (typed->StartValue == Param_Base::StartValueType::Override) {
            // Empty for kinds without a start value of their own, such as Anim_PunchScale and
            // Anim_Shake; for them Override behaves like Current.
            if (const std::optional<V> start = OverrideStart(*typed)) {
                Write(*start);
            }
        } else if (typed->StartValue == Param_Base::StartValueType::CachedAtStart) {
            // Needed when the reset comes before Start, as the cached value would otherwise still
            // be the default V{}.
            CacheStartValue();
            Write(_cachedStartValue);
        }
    }

    // The tween handle is dropped, so a wrong parameter kind shows only in the log.
    void SimplePlay(const Param_Base* parameters) override { Play(parameters); }

protected:
    void Start() override { CacheStartValue(); }

    // Read and Write must concern the same property, because a value taken by one is later
    // restored by the other.
    virtual V Read() const = 0;
    virtual void Write(V value) = 0;
    virtual engine::tween::Tweener Build(const P& parameters) = 0;
    // The parameters' own start value, for kinds that have one.
    virtual std::optional<V> OverrideStart(const P& /*parameters*/) const { return std::nullopt; }

private:
    const P* Typed(const Param_Base* parameters) const {
        const P* typed = dynamic_cast<const P*>(parameters);
        if (typed == nullptr) {
            AnimationLogger::Error("animation parameters of the wrong kind", {Owner().Name()});
        }
        return typed;
    }
    // Played before its Start (in the frame it was made) it remembers the value it has now.
    void CacheStartValue() {
        // Whichever comes first, Start or a play or reset with CachedAtStart, decides the value.
        // If the scale is 2 at that moment, 2 stays cached even if the target has changed by the
        // time of a later call.
        if (!_startValueSet) {
            _cachedStartValue = Read();
            _startValueSet = true;
        }
    }

    // Meaningful only once _startValueSet is true.
    V _cachedStartValue{};
};

class Anim_Scale final : public Anim_TargetValue<Param_Scale, engine::Vector3> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 value) override;
    engine::tween::Tweener Build(const Param_Scale& parameters) override;
    std::optional<engine::Vector3> OverrideStart(const Param_Scale& parameters) const override {
        return parameters.StartScale;
    }
};

class Anim_PunchScale final : public Anim_TargetValue<Param_PunchScale, engine::Vector3> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 value) override;
    engine::tween::Tweener Build(const Param_PunchScale& parameters) override;
};

class Anim_Shake final : public Anim_TargetValue<Param_Shake, engine::Vector3> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 value) override;
    engine::tween::Tweener Build(const Param_Shake& parameters) override;
};

class Anim_LocalMove final : public Anim_TargetValue<Param_LocalMove, engine::Vector3> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 value) override;
    engine::tween::Tweener Build(const Param_LocalMove& parameters) override;
    std::optional<engine::Vector3> OverrideStart(const Param_LocalMove& parameters) const override {
        return parameters.StartPosition;
    }
};

class Anim_LocalRotate final : public Anim_TargetValue<Param_LocalRotate, engine::Vector3> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    engine::Vector3 Read() const override;
    void Write(engine::Vector3 value) override;
    engine::tween::Tweener Build(const Param_LocalRotate& parameters) override;
    std::optional<engine::Vector3> OverrideStart(const Param_LocalRotate& parameters) const override {
        return parameters.StartRotation;
    }
};

// The alpha of the image or label on the target.
class Anim_Fade final : public Anim_TargetValue<Param_Fade, float> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    float Read() const override;
    void Write(float value) override;
    engine::tween::Tweener Build(const Param_Fade& parameters) override;
    std::optional<float> OverrideStart(const Param_Fade& parameters) const override {
        return parameters.StartAlpha;
    }
};

// The alpha of the canvas group on the target.
class Anim_CanvasGroupAlpha final : public Anim_TargetValue<Param_CanvasGroupAlpha, float> {
public:
    using Anim_TargetValue::Anim_TargetValue;

protected:
    float Read() const override;
    void Write(float value) override;
    engine::tween::Tweener Build(const Param_CanvasGroupAlpha& parameters) override;
    std::optional<float> OverrideStart(const Param_CanvasGroupAlpha& parameters) const override {
        return parameters.StartAlpha;
    }
};
