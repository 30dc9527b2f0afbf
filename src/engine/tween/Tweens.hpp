#pragma once

#include "engine/Math.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/tween/RotationTween.hpp"
#include "engine/tween/Sequence.hpp"
#include "engine/tween/Tween.hpp"

#include <functional>
#include <memory>
#include <vector>

namespace engine {
class Engine;
class SceneObject;
} // namespace engine

namespace engine::tween {

// The engine-wide tween manager (engine.System<Tweens>()), updated in FramePhase::Tweens.
// The static functions work on the current engine's manager.
//
// A tween created during frame N first moves in frame N + 1, by that frame's delta
// (scaled, or unscaled for SetUpdate(true), times its own time scale). A tween linked
// to an object dies without callbacks once the object is destroyed.
class Tweens {
public:
    explicit Tweens(Engine& engine);
    Tweens(const Tweens&) = delete;
    Tweens& operator=(const Tweens&) = delete;
    ~Tweens();

    static Tweens& Instance();

    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(T)>;

    static Tweener To(Getter<float> getter, Setter<float> setter, float endValue, float duration);
    static Tweener To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 endValue, float duration);
    static Tweener To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endValue, float duration);
    static Tweener To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration);
    static Tweener Rotate(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endAngles, float duration,
                          RotateMode mode = RotateMode::Fast);
    static Tweener Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                         int vibrato = 10, float elasticity = 1.0f);
    static Tweener Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength,
                         int vibrato = 10, float randomness = 90.0f, bool snapping = false,
                         bool fadeOut = true);
    static Tweener Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                        float duration);
    static Sequence NewSequence();

    // Operations on the tweens that are not nested in a sequence; each returns how many it touched.
    static int Kill(const void* target, bool complete = false);
    static int KillById(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);
    // Tweens targeting the object, or linked (themselves or a tween nested in them) to it
    // or to anything below it: what a pool calls when an object goes back.
    static int KillTweensOf(const SceneObject& object, bool complete = false);
    static bool IsTweening(const void* target, bool alsoCheckIfPlaying = false);
    static int TotalActiveTweens();
    static int TotalPlayingTweens();

    // The ease of value tweens created without one; sequences are linear.
    static Ease DefaultEase();
    static void SetDefaultEase(Ease ease);

private:
    void Update();
    template <class Core, class... Args>
    std::shared_ptr<Core> Make(Args&&... args);
    template <class T>
    static Tweener MakeValue(Getter<T> getter, Setter<T> setter, T endValue, float duration);
    template <class Match>
    int KillWhere(const Match& match, bool complete);

    Engine& _engine;
    std::vector<std::shared_ptr<TweenCore>> _tweens;
    Ease _defaultEase = Ease::OutQuad;
};

} // namespace engine::tween
