#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "engine/tween/Sequence.hpp"

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine::fx {

// A named animation: tween steps laid on one sequence, lasting at least `length`.
struct AnimatorClip {
    struct Marker {
        float time = 0.0f;
        std::string name;
    };

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::function<void(tween::Sequence&)> steps;
    std::vector<Marker> events; // announced through AnimationEvent when their time is crossed
};

// A small state machine of clips. Triggers and bools switch clips through transitions;
// a trigger stays set until a transition takes it (in the animator's LateUpdate). The
// clip's tweens run in the tween phase, so the end of a clip and its events reach
// listeners on the main thread, and die with the animator.
class Animator : public Component {
public:
    void AddClip(AnimatorClip clip);
    // Plays `clip` on entry (when enabled) if nothing else plays.
    void SetDefaultClip(std::string clip) { _defaultClip = std::move(clip); }
    void AddTriggerTransition(std::string trigger, std::string clip);
    void AddBoolTransition(std::string parameter, bool value, std::string clip);

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // Starts a clip from its beginning; false when there is no such clip.
    bool Play(std::string_view clip);
    void Stop();
    const std::string& CurrentClip() const { return _current; }
    bool IsPlaying() const { return _sequence.IsPlaying(); }

    // The clip's name, at the end of each pass.
    Event<const std::string&>& ClipEnded() { return _clipEnded; }
    Event<const std::string&>& AnimationEvent() { return _animationEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    unsigned Updates() const override { return kLateUpdate; }

private:
    struct Transition {
        std::string parameter;
        bool value = true;
        std::string clip;
    };

    const AnimatorClip* Find(std::string_view name) const;

    std::vector<AnimatorClip> _clips;
    std::vector<Transition> _triggerTransitions;
    std::vector<Transition> _boolTransitions;
    std::map<std::string, bool, std::less<>> _bools;
    std::vector<std::string> _triggers;
    std::string _defaultClip;
    std::string _current;
    tween::Sequence _sequence;
    Event<const std::string&> _clipEnded;
    Event<const std::string&> _animationEvent;
};

} // namespace engine::fx
