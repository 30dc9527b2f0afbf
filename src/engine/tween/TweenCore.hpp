#pragma once

#include "engine/Callback.hpp"
#include "engine/tween/Ease.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace engine {
class SceneObject;
class Trackable;
} // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };
enum class TweenEvent : std::size_t { Start, Play, Update, StepComplete, Complete, Kill, Count };

using TweenId = std::variant<std::monostate, int, std::string>;
using TweenCallback = engine::Callback<void()>;

class SequenceCore;

// The clock of one tween or sequence: delay, loops, easing, play state, callbacks and
// the link to a scene object. What moves at a given time is left to the derived kinds.
// Handles share it; the manager drives the ones that are not nested in a sequence.
//
// Positions are in seconds from the end of the delay, across loops ("full" time) or
// within the current loop ("local" time). A callback fires in the update that crosses
// its time, once per pass.
class TweenCore {
public:
    TweenCore(std::int64_t createdFrame, Easing easing, double duration);
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    void SetDelay(double seconds) { _delay = seconds > 0.0 ? seconds : 0.0; }
    void SetLoops(int loops, LoopType type);
    void SetEasing(Easing easing) { _easing = std::move(easing); }
    void SetTimeScale(float scale) { _timeScale = scale; }
    void SetIndependentUpdate(bool independent) { _independentUpdate = independent; }
    void SetAutoKill(bool autoKill) { _autoKill = autoKill; }
    void SetId(TweenId id) { _id = std::move(id); }
    void SetTarget(const void* target) { _target = target; }
    // Once `life` is gone the tween dies without a callback; `object` lets a pool find it.
    void SetLink(const Trackable& life, const SceneObject* object);
    void SetCallback(TweenEvent event, TweenCallback callback);
    // Value tweens only; other kinds ignore them.
    virtual void SetRelative(bool /*relative*/) {}
    virtual void MakeFrom(bool /*relative*/) {}

    bool IsActive() const { return !_killed; }
    bool IsPlaying() const { return !_killed && _playing && !_complete; }
    bool IsComplete() const { return _complete; }
    bool IsNested() const { return _parent != nullptr; }
    bool HasStarted() const { return _started; }
    // Endless loops give infinity.
    double Duration(bool includeLoops) const;
    double Elapsed(bool includeLoops) const;
    int CompletedLoops() const { return _completedLoops; }
    const TweenId& Id() const { return _id; }
    const void* Target() const { return _target; }
    // Whether this tween, or one nested in it, is linked to `object` or to something below it.
    virtual bool LinkedWithin(const SceneObject& object) const;
    std::int64_t CreatedFrame() const { return _createdFrame; }
    bool IndependentUpdate() const { return _independentUpdate; }
    float TimeScale() const { return _timeScale; }
    bool LinkExpired() const { return _linked && _life.expired(); }

    // Control; no-ops on a nested or killed tween.
    void Play();
    void Pause();
    void Restart(bool includeDelay);
    void Goto(double fullPosition, bool andPlay);
    void Complete();
    void Kill(bool complete);

    // The manager's side: one update step, the death of a linked object, and dropping
    // everything a dead tween holds (callbacks may hold handles, which would keep it alive).
    void Advance(double deltaTime);
    void KillSilently() { MarkKilled(); }
    virtual void Release();

protected:
    friend class SequenceCore;

    // Captures start values; runs once, when the tween first starts.
    virtual void Startup() {}
    // Shows loop-local time `to` (mirrored already on a backward yoyo loop), coming from `from`.
    virtual void Render(double from, double to, bool loopStart, bool callbacks) = 0;
    // A new loop is about to be rendered.
    virtual void BeginLoop() {}
    virtual void MarkKilled() { _killed = true; }

    // Fires a callback unless the tween or its link is gone; false when the tween died.
    bool Fire(const TweenCallback& callback);
    bool Fire(TweenEvent event) { return Fire(_callbacks[static_cast<std::size_t>(event)]); }
    bool Dead() const { return _killed; }
    LoopType Loop() const { return _loopType; }
    // The loop being rendered (0-based).
    int LoopIndex() const { return _completedLoops; }
    const Easing& GetEasing() const { return _easing; }
    double LoopDuration() const { return _duration; }
    void SetLoopDuration(double duration) { _duration = duration; }

private:
    // Nesting: a nested tween's time runs from the start of its delay to the end of all
    // its loops; the sequence moves it there.
    void AttachTo(SequenceCore& parent);
    double Span() const;
    void GotoNested(double time, bool callbacks);

    bool StartUp(bool callbacks);
    // Moves the full position forward (rendering loop by loop) or back (rewinding first).
    void MoveTo(double target, bool callbacks);
    void Rewind();
    double Mapped(int loop, double local) const;
    double CurrentMapped() const;
    bool CheckLinks();
    void FinishIfAutoKill();

    std::int64_t _createdFrame;
    Easing _easing;
    double _duration;
    double _delay = 0.0;
    int _loops = 1; // -1: endless
    LoopType _loopType = LoopType::Restart;
    float _timeScale = 1.0f;
    bool _independentUpdate = false;
    bool _autoKill = true;
    TweenId _id;
    const void* _target = nullptr;
    std::weak_ptr<const void> _life;
    const SceneObject* _linkedObject = nullptr;
    bool _linked = false;
    std::array<TweenCallback, static_cast<std::size_t>(TweenEvent::Count)> _callbacks;
    SequenceCore* _parent = nullptr;

    double _elapsedDelay = 0.0;
    double _full = 0.0;
    int _completedLoops = 0;
    bool _delayComplete = false;
    bool _playing = true;
    bool _started = false;
    bool _complete = false;
    bool _killed = false;
    bool _loopStartPending = true;
    std::uint32_t _jumps = 0; // counts Goto, Complete and Restart
};

} // namespace engine::tween
