/*
 * Runs the tweens of the current engine. The static creators build a core, append it to one shared
 * list and return a handle around it; Update, hooked into a frame phase, walks that list and
 * advances the cores that are playing. A killed core keeps its entry until Update sweeps and
 * releases it. Cores nested in a sequence leave the list in the same sweep without being released,
 * and the kill and count functions skip them until then.
 */
#include "engine/tween/Tweens.hpp"

#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/PathTween.hpp"
#include "engine/tween/ValueTween.hpp"
#include "engine/tween/WaypointTween.hpp"

#include <algorithm>
#include <stdexcept>

namespace engine::tween {

Tweens::Tweens(Engine& engine) : _engine(engine) {
    _engine.Hooks(FramePhase::Tweens).Add(Bind<&Tweens::Update>(this));
}

Tweens::~Tweens() {
    // The hook goes first, so no frame can call Update on a manager that is being torn down.
    _engine.Hooks(FramePhase::Tweens).Remove(Bind<&Tweens::Update>(this));
    // Release makes a core drop what it holds, such as a value tween's getter and setter, even if
    // something else still owns the core.
    for (const auto& tween : _tweens) {
        tween->Release();
    }
}

// Every static function of the class goes through here, so each of them throws when no engine is
// current.
Tweens& Tweens::Instance() {
    Engine* engine = Engine::Current();
    if (engine == nullptr) {
        throw std::logic_error("tweens need a running engine");
    }
    return engine->System<Tweens>();
}

template <class Core, class... Args>
std::shared_ptr<Core> Tweens::Make(Args&&... args) {
    // The frame number makes Update pass over the core during the frame that made it. The default
    // ease is copied in now, so a later SetDefaultEase leaves existing tweens alone.
    auto core =
        std::make_shared<Core>(_engine.FrameCount(), Easing{_defaultEase}, std::forward<Args>(args)...);
    _tweens.push_back(core);
    _engine.RequestNextFrame(); // it moves from the next frame on
    return core;
}

template <class T>
Tweener Tweens::MakeValue(Getter<T> getter, Setter<T> setter, T endValue, float duration) {
    return Tweener(
        Instance().Make<ValueTween<T>>(double{duration}, std::move(getter), std::move(setter), endValue));
}

Tweener Tweens::To(Getter<float> getter, Setter<float> setter, float endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

Tweener Tweens::To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

Tweener Tweens::To(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

Tweener Tweens::To(Getter<Color> getter, Setter<Color> setter, Color endValue, float duration) {
    return MakeValue(std::move(getter), std::move(setter), endValue, duration);
}

Tweener Tweens::Rotate(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 endAngles, float duration,
                       RotateMode mode) {
    return Tweener(Instance().Make<RotationTween>(double{duration}, std::move(getter), std::move(setter),
                                                  endAngles, mode));
}

Tweener Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, Vector3 punch, float duration,
                      int vibrato, float elasticity) {
    return Tweener(
        Instance().Make<WaypointTween>(double{duration}, std::move(getter), std::move(setter),
                                       WaypointTween::PunchOffsets(punch, duration, vibrato, elasticity)));
}

Tweener Tweens::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, Vector3 strength,
                      int vibrato, float randomness, bool snapping, bool fadeOut) {
    Tweens& tweens = Instance();
    // The offsets are drawn once, here, so a looping shake replays the same jumps.
    auto offsets = WaypointTween::ShakeOffsets(strength, duration, vibrato, randomness, fadeOut,
                                               tweens._engine.GetRandom());
    auto core = tweens.Make<WaypointTween>(double{duration}, std::move(getter), std::move(setter),
                                           std::move(offsets));
    // Snapping belongs to WaypointTween, so it is set while the pointer still has that type,
    // before Tweener takes it.
    core->SetSnapping(snapping);
    return Tweener(std::move(core));
}

Tweener Tweens::Path(Getter<Vector3> getter, Setter<Vector3> setter, std::vector<Vector3> waypoints,
                     float duration) {
    return Tweener(Instance().Make<PathTween>(double{duration}, std::move(getter), std::move(setter),
                                              std::move(waypoints)));
}

Sequence Tweens::NewSequence() {
    Tweens& tweens = Instance();
    auto core = std::make_shared<SequenceCore>(tweens._engine.FrameCount());
    tweens._tweens.push_back(core);
    return Sequence(core);
}

// ---- frame -----------------------------------------------------------------------

void Tweens::Update() {
    const std::int64_t frame = _engine.FrameCount();
    const double scaled = _engine.DeltaTime();
    const double unscaled = _engine.UnscaledDeltaTime();
    // Tweens made by callbacks go to the back and wait for the next frame; kills only
    // mark, so every pointer stays valid until the sweep below. A tween killed from
    // elsewhere is swept in the frame after.
    bool sweep = false;
    // Fixed before a callback can append. The loop uses an index because an append may reallocate
    // the vector; the cores do not move with it, so the raw pointer below stays good.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (!tween->IsActive() || tween->IsNested()) {
            sweep = true;
            continue;
        }
        // Tested before IsPlaying, so a paused tween also dies with its object, and before
        // Advance, so no setter runs for a destroyed one.
        if (tween->LinkExpired()) {
            tween->KillSilently();
            sweep = true;
            continue;
        }
        if (!tween->IsPlaying()) {
            continue;
        }
        _engine.RequestNextFrame(); // a playing tween moves on in the next frame too
        // A tween made in frame 10 is passed over while the count is 10 and first advances in
        // frame 11. The request above comes first, so that next frame is asked for even though
        // nothing has moved yet.
        if (tween->CreatedFrame() >= frame) {
            continue;
        }
        // With a delta of 0.02 and a time scale of 0.5 the tween moves on by 0.01.
        tween->Advance((tween->IndependentUpdate() ? unscaled : scaled) * tween->TimeScale());
        sweep = sweep || !tween->IsActive();
    }
    if (!sweep) {
        return;
    }
    // A nested core is still alive, so it leaves the list without Release, which would empty its
    // getter and setter.
    std::erase_if(_tweens, [](const std::shared_ptr<TweenCore>& tween) {
        if (!tween->IsActive()) {
            tween->Release();
            return true;
        }
        return tween->IsNested();
    });
}

// ---- queries ---------------------------------------------------------------------

template <class Match>
int Tweens::KillWhere(const Match& match, bool complete) {
    int killed = 0;
    // Counted up front, so a tween added during the loop is not killed by it. The indices hold
    // because killed entries stay in place until Update sweeps.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenCore* tween = _tweens[i].get();
        if (tween->IsActive() && !tween->IsNested() && match(*tween)) {
            tween->Kill(complete);
            ++killed;
        }
    }
    return killed;
}

int Tweens::Kill(const void* target, bool complete) {
    return Instance().KillWhere([target](const TweenCore& t) { return t.Target() == target; }, complete);
}

int Tweens::KillById(const TweenId& id, bool complete) {
    return Instance().KillWhere([&id](const TweenCore& t) { return t.Id() == id; }, complete);
}

int Tweens::KillAll(bool complete) {
    return Instance().KillWhere([](const TweenCore&) { return true; }, complete);
}

int Tweens::KillTweensOf(const SceneObject& object, bool complete) {
    return Instance().KillWhere(
        [&object](const TweenCore& t) { return t.Target() == &object || t.LinkedWithin(object); }, complete);
}

// By default a paused tween counts too; alsoCheckIfPlaying narrows the answer to those that are
// running.
bool Tweens::IsTweening(const void* target, bool alsoCheckIfPlaying) {
    const Tweens& tweens = Instance();
    return std::any_of(tweens._tweens.begin(), tweens._tweens.end(), [&](const auto& t) {
        return t->IsActive() && !t->IsNested() && t->Target() == target &&
               (!alsoCheckIfPlaying || t->IsPlaying());
    });
}

// Counted one by one rather than taken from the list's size, since killed and nested entries
// remain until a sweep.
int Tweens::TotalActiveTweens() {
    const Tweens& tweens = Instance();
    return static_cast<int>(std::count_if(tweens._tweens.begin(), tweens._tweens.end(),
                                          [](const auto& t) { return t->IsActive() && !t->IsNested(); }));
}

int Tweens::TotalPlayingTweens() {
    const Tweens& tweens = Instance();
    return static_cast<int>(std::count_if(tweens._tweens.begin(), tweens._tweens.end(),
                                          [](const auto& t) { return t->IsPlaying() && !t->IsNested(); }));
}

Ease Tweens::DefaultEase() {
    return Instance()._defaultEase;
}

void Tweens::SetDefaultEase(Ease ease) {
    Instance()._defaultEase = ease;
}

} // namespace engine::tween
