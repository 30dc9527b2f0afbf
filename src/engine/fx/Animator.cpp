/*
 * Keeps clips, transitions and parameters by name and runs one tween sequence at a time for the
 * current clip. A bool change switches clips at once inside SetBool, while a trigger waits in a
 * list until LateUpdate finds a transition for it. Both go through Play, which replaces the
 * running sequence. Disabling stops the clip but keeps triggers and bools.
 */
#include "engine/fx/Animator.hpp"

#include "engine/tween/Tweens.hpp"

#include <algorithm>

namespace engine::fx {

void Animator::AddClip(AnimatorClip clip) {
    _clips.push_back(std::move(clip));
}

void Animator::AddTriggerTransition(std::string trigger, std::string clip) {
    _triggerTransitions.push_back({std::move(trigger), true, std::move(clip)});
}

void Animator::AddBoolTransition(std::string parameter, bool value, std::string clip) {
    _boolTransitions.push_back({std::move(parameter), value, std::move(clip)});
}

void Animator::SetTrigger(std::string_view name) {
    // Stored once however often it is set, so two calls before LateUpdate cause one transition.
    if (std::find(_triggers.begin(), _triggers.end(), name) == _triggers.end()) {
        _triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    std::erase(_triggers, name);
}

void Animator::SetBool(std::string_view name, bool value) {
    auto it = _bools.find(name);
    if (it == _bools.end()) {
        // An unknown bool is entered with the opposite value, so its first set counts as a change
        // even when it is set to false.
        it = _bools.emplace(std::string(name), !value).first;
    }
    if (it->second == value) {
        return;
    }
    it->second = value;
    for (const Transition& transition : _boolTransitions) {
        if (transition.parameter == name && transition.value == value && transition.clip != _current) {
            Play(transition.clip);
            return;
        }
    }
}

bool Animator::GetBool(std::string_view name) const {
    const auto it = _bools.find(name);
    return it != _bools.end() && it->second;
}

const AnimatorClip* Animator::Find(std::string_view name) const {
    const auto it =
        std::find_if(_clips.begin(), _clips.end(), [&](const AnimatorClip& c) { return c.name == name; });
    return it != _clips.end() ? &*it : nullptr;
}

bool Animator::Play(std::string_view name) {
    const AnimatorClip* clip = Find(name);
    // An unknown name returns before anything is killed, so the running clip goes on.
    if (clip == nullptr) {
        return false;
    }
    _sequence.Kill();
    _current = clip->name;
    _sequence = tween::Tweens::NewSequence();
    if (clip->steps) {
        clip->steps(_sequence);
    }
    // Steps lasting 0.4 s in a clip of length 1 get a 0.6 s interval, so the end is announced at 1
    // s. Longer steps are not cut.
    if (_sequence.Duration(false) < clip->length) {
        _sequence.AppendInterval(clip->length - _sequence.Duration(false));
    }
    for (const AnimatorClip::Marker& marker : clip->events) {
        _sequence.InsertCallback(marker.time,
                                 [this, eventName = marker.name] { _animationEvent.Invoke(eventName); });
    }
    auto ended = [this, clipName = clip->name] { _clipEnded.Invoke(clipName); };
    // The callbacks hold a bare `this`, so the sequence must not outlive the animator; the link
    // ties the two.
    _sequence.SetTarget(this).SetLink(*this);
    if (clip->loop) {
        _sequence.SetLoops(-1).OnStepComplete(std::move(ended));
    } else {
        _sequence.OnComplete(std::move(ended));
    }
    return true;
}

void Animator::Stop() {
    _sequence.Kill();
    _current.clear();
}

void Animator::OnEnable() {
    if (!_defaultClip.empty() && !_sequence.IsActive()) {
        Play(_defaultClip);
    }
}

void Animator::OnDisable() {
    Stop();
}

void Animator::LateUpdate() {
    // At most one transition runs per frame, and the one added first wins. Other triggers stay set
    // for later frames.
    for (const Transition& transition : _triggerTransitions) {
        const auto it = std::find(_triggers.begin(), _triggers.end(), transition.parameter);
        if (it != _triggers.end()) {
            _triggers.erase(it);
            Play(transition.clip);
            return;
        }
    }
}

} // namespace engine::fx
