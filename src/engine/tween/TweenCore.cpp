/*
 * Runs the clock of a tween and turns elapsed seconds into Render calls, one per loop crossed. A
 * root tween is driven through Advance, which uses up the delay, calls StartUp once and hands the
 * rest to MoveTo; a nested one is driven by its sequence through GotoNested and ignores the
 * control calls. Both ways meet in MoveTo, which only goes forward, so going back means Rewind
 * first. Callbacks may kill or move the tween while it is being rendered, which is why the kill
 * flag and _jumps are checked again after them.
 */
#include "engine/tween/TweenCore.hpp"

#include "engine/SceneObject.hpp"
#include "engine/Time.hpp"
#include "engine/Trackable.hpp"
#include "engine/tween/Sequence.hpp"

#include <algorithm>
#include <limits>

namespace engine::tween {

TweenCore::TweenCore(std::int64_t createdFrame, Easing easing, double duration)
    : _createdFrame(createdFrame), _easing(std::move(easing)), _duration(duration > 0.0 ? duration : 0.0) {}

void TweenCore::SetLoops(int loops, LoopType type) {
    _loops = loops < 0 ? -1 : std::max(loops, 1);
    if (_parent != nullptr && _loops < 0) {
        _loops = 1; // an endless nested tween would never let its sequence go on
    }
    _loopType = type;
}

void TweenCore::SetLink(const Trackable& life, const SceneObject* object) {
    _life = life.LifeToken();
    _linkedObject = object;
    // An empty weak pointer also reads as expired, so this flag tells a tween that was never
    // linked from one whose object is gone.
    _linked = true;
}

void TweenCore::SetCallback(TweenEvent event, TweenCallback callback) {
    if (!_killed) {
        _callbacks[static_cast<std::size_t>(event)] = std::move(callback);
    }
}

double TweenCore::Duration(bool includeLoops) const {
    if (!includeLoops) {
        return _duration;
    }
    if (_loops < 0) {
        return _duration > 0.0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    return _duration * _loops;
}

double TweenCore::Elapsed(bool includeLoops) const {
    if (includeLoops) {
        return _full;
    }
    // At completion the subtraction would give 0 instead of a full loop: three 2 s loops end at 6
    // - 3 * 2.
    return _complete ? _duration : _full - _completedLoops * _duration;
}

bool TweenCore::LinkedWithin(const SceneObject& object) const {
    if (!_linked || _life.expired()) {
        return false;
    }
    for (const SceneObject* o = _linkedObject; o != nullptr; o = o->Parent()) {
        if (o == &object) {
            return true;
        }
    }
    return false;
}

// ---- control ---------------------------------------------------------------------

void TweenCore::Play() {
    if (_killed || _parent != nullptr || _playing) {
        return;
    }
    _playing = true;
    // Before the first start StartUp fires Play itself, so firing here too would report it twice.
    if (_started && !_complete) {
        Fire(TweenEvent::Play);
    }
}

void TweenCore::Pause() {
    if (!_killed && _parent == nullptr) {
        _playing = false;
    }
}

void TweenCore::Restart(bool includeDelay) {
    if (_killed || _parent != nullptr) {
        return;
    }
    // When a callback makes this call, the new count tells the MoveTo still running below it to
    // stop without overwriting the new position.
    ++_jumps;
    if (_started) {
        Rewind();
    }
    _elapsedDelay = 0.0;
    _delayComplete = !includeDelay;
    Play();
}

void TweenCore::Goto(double fullPosition, bool andPlay) {
    if (_killed || _parent != nullptr) {
        return;
    }
    ++_jumps;
    _delayComplete = true;
    if (!_started && !StartUp(false)) {
        return;
    }
    if (fullPosition < _full) {
        Rewind();
    }
    MoveTo(fullPosition, false);
    if (_killed) {
        return;
    }
    if (andPlay) {
        Play();
    } else {
        Pause();
    }
    FinishIfAutoKill();
}

void TweenCore::Complete() {
    if (_killed || _parent != nullptr) {
        return;
    }
    ++_jumps;
    _delayComplete = true;
    if (!_started && !StartUp(false)) {
        return;
    }
    if (_loops < 0) {
        // A 2 s endless tween completed at 5 s has two loops done, so _loops becomes 3 and it ends
        // at 6 s. It stays at 3 for a later Restart.
        _loops = _completedLoops + 1; // an endless loop completes at the end of its current loop
    }
    MoveTo(Duration(true), false);
    FinishIfAutoKill();
}

void TweenCore::Kill(bool complete) {
    if (_killed || _parent != nullptr) {
        return;
    }
    if (complete) {
        Complete();
        if (_killed) {
            return;
        }
    }
    // Marked before the callback runs, so a Kill from inside it does nothing. Fire refuses killed
    // tweens, hence the direct call below.
    MarkKilled();
    const TweenCallback& onKill = _callbacks[static_cast<std::size_t>(TweenEvent::Kill)];
    if (onKill.IsAlive() && !LinkExpired()) {
        const TweenCallback call = onKill;
        call();
    }
}

void TweenCore::Release() {
    for (TweenCallback& callback : _callbacks) {
        callback = {};
    }
}

// ---- updates ---------------------------------------------------------------------

void TweenCore::Advance(double deltaTime) {
    if (!_delayComplete) {
        _elapsedDelay += deltaTime;
        if (_elapsedDelay < _delay - Time::kTimeEpsilon) {
            return;
        }
        // Time beyond the delay is not lost: with a 1 s delay, 0.9 s waited and a step of 0.3 s,
        // 0.2 s goes into the motion.
        deltaTime = std::max(0.0, _elapsedDelay - _delay);
        _elapsedDelay = _delay;
        _delayComplete = true;
    }
    if (!_started && !StartUp(true)) {
        return;
    }
    MoveTo(_full + deltaTime, true);
    FinishIfAutoKill();
}

void TweenCore::FinishIfAutoKill() {
    if (_complete && _autoKill && !_killed) {
        Kill(false);
    }
}

bool TweenCore::StartUp(bool callbacks) {
    // Set first, so that a Goto or Complete from the Start callback does not start the tween a
    // second time.
    _started = true;
    Startup();
    // A root tween always tells that it started; a nested one only while its sequence plays through.
    if (callbacks || _parent == nullptr) {
        if (!Fire(TweenEvent::Start)) {
            return false;
        }
    }
    if (_parent == nullptr && _playing) {
        return Fire(TweenEvent::Play);
    }
    return !_killed;
}

double TweenCore::Mapped(int loop, double local) const {
    // Odd yoyo loops run mirrored: with a 2 s duration, 0.5 s into loop 1 shows 1.5 s.
    return _loopType == LoopType::Yoyo && loop % 2 == 1 ? _duration - local : local;
}

double TweenCore::CurrentMapped() const {
    // A finished tween shows the end of its last loop, not the start of the one after: 2 s instead
    // of 0 for a single 2 s loop.
    if (_complete && _completedLoops > 0) {
        return Mapped(_completedLoops - 1, _duration);
    }
    return Mapped(_completedLoops, _full - _completedLoops * _duration);
}

void TweenCore::Rewind() {
    // Read before the counters are reset, since it is computed from them.
    const double from = CurrentMapped();
    _completedLoops = 0;
    _full = 0.0;
    _complete = false;
    _loopStartPending = true;
    Render(from, 0.0, false, false);
}

void TweenCore::MoveTo(double target, bool callbacks) {
    if (_duration <= 0.0 && _loops < 0) {
        _loops = 1; // nothing to repeat
    }
    const double total = Duration(true);
    target = std::clamp(target, 0.0, total);
    if (target >= total - Time::kTimeEpsilon) {
        target = total;
    }
    // A sequence playing forward keeps sending the tweens it has passed to their end; returning
    // here stops them from rendering and firing anew.
    if (_complete && target >= _full) {
        return;
    }
    // A callback may kill the tween or jump it elsewhere (Goto, Complete, Restart); this
    // move then stops where it is.
    const std::uint32_t jumps = _jumps;
    const auto interrupted = [&] { return _killed || _jumps != jumps; };
    int steps = 0;
    bool completedNow = false;
    // From 0.8 s to 2.3 s with restarting 1 s loops this renders 0.8 to 1, 0 to 1 and 0 to 0.3;
    // with callbacks on, Update then fires once and StepComplete twice.
    while (true) {
        const double loopStartTime = _completedLoops * _duration;
        const double loopEnd = loopStartTime + _duration;
        const double from = Mapped(_completedLoops, _full - loopStartTime);
        // Yoyo turns at the loop ends, where the previous pass already fired what sits there.
        const bool loopStart = _loopStartPending && (_loopType != LoopType::Yoyo || _completedLoops == 0);
        if (_loopStartPending && _completedLoops > 0) {
            BeginLoop();
        }
        _loopStartPending = false;
        if (target >= loopEnd - Time::kTimeEpsilon) {
            Render(from, Mapped(_completedLoops, _duration), loopStart, callbacks);
            if (interrupted()) {
                return;
            }
            // Counted after Render, because LoopIndex must name the loop being shown while it
            // renders.
            ++_completedLoops;
            ++steps;
            _full = loopEnd;
            _loopStartPending = true;
            if (_loops >= 0 && _completedLoops >= _loops) {
                _full = total;
                _complete = true;
                completedNow = true;
                break;
            }
            if (target <= loopEnd + Time::kTimeEpsilon) {
                break; // exactly at a loop end: the next loop shows from the next update
            }
        } else {
            Render(from, Mapped(_completedLoops, target - loopStartTime), loopStart, callbacks);
            if (interrupted()) {
                return;
            }
            _full = target;
            break;
        }
    }
    if (callbacks) {
        if (!Fire(TweenEvent::Update) || interrupted()) {
            return;
        }
        for (int i = 0; i < steps; ++i) {
            if (!Fire(TweenEvent::StepComplete) || interrupted()) {
                return;
            }
        }
    }
    // Reaching the end of a root tween fires Complete even on a silent move such as Goto.
    if (completedNow && (callbacks || _parent == nullptr)) {
        Fire(TweenEvent::Complete);
    }
}

bool TweenCore::Fire(const TweenCallback& callback) {
    if (_killed) {
        return false;
    }
    if (!callback.IsAlive()) {
        return true;
    }
    if (!CheckLinks()) {
        return false;
    }
    const TweenCallback call = callback; // the callback may replace itself
    call();
    return !_killed;
}

bool TweenCore::CheckLinks() {
    // An expired link on an enclosing sequence kills that sequence, and its MarkKilled reaches
    // this tween as well.
    for (TweenCore* t = this; t != nullptr; t = t->_parent) {
        if (t->LinkExpired()) {
            t->MarkKilled();
            return false;
        }
    }
    return true;
}

// ---- nesting ---------------------------------------------------------------------

void TweenCore::AttachTo(SequenceCore& parent) {
    _parent = &parent;
    if (_loops < 0) {
        _loops = 1;
    }
}

double TweenCore::Span() const {
    return _delay + _duration * std::max(_loops, 1);
}

void TweenCore::GotoNested(double time, bool callbacks) {
    if (_killed || !CheckLinks()) {
        return;
    }
    time = std::clamp(time, 0.0, Span());
    if (!_started) {
        if (time < _delay - Time::kTimeEpsilon) {
            return; // not reached yet
        }
        if (!StartUp(callbacks)) {
            return;
        }
    }
    const double local = std::max(0.0, time - _delay);
    // MoveTo cannot go backwards, so 2.7 s to 2.5 s with 1 s loops rewinds to 0 and runs through
    // the first two loops again, silently.
    if (local < _full) {
        Rewind();
        if (_killed) {
            return;
        }
        MoveTo(local, false);
        return;
    }
    MoveTo(local, callbacks);
}

} // namespace engine::tween
