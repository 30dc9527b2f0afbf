/*
 * Turns a game start into at most one hint. The event calls Check, which runs Pick at once or a
 * frame later; Pick marks the first hint that fits and queues onboardingAction for the frame
 * after. With the delay, the action thus comes two frames after the event. Disable only ends the
 * listening: a check already queued still runs unless the object's life has ended.
 */
#include "shell/uitools/OnboardingVariable_Checker.hpp"

#include "engine/Engine.hpp"
#include "engine/Routine.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/OnboardingItem.hpp"

#include <utility>

namespace {

// Takes the action by value: the coroutine's frame must own it across the wait.
engine::Routine NextFrame(std::function<void()> action) {
    co_await engine::NextFrame{};
    action();
}

void InNextFrame(std::function<void()> action) {
    engine::Engine* engine = engine::Engine::Current();
    if (engine == nullptr) {
        UILogger::Warn("no engine runs: an onboarding check was dropped", {"OnboardingVariable_Checker"});
        return;
    }
    engine->GetScheduler().Start(NextFrame(std::move(action)), nullptr);
}

} // namespace

OnboardingVariable_Checker::OnboardingVariable_Checker(SimpleEvent& onGameStart, IntVariable& levelVariable,
                                                       std::vector<OnboardingObject> onboarding,
                                                       bool useDelay)
    : _onGameStart(onGameStart), _levelVariable(levelVariable), _onboarding(std::move(onboarding)),
      _useDelay(useDelay) {}

void OnboardingVariable_Checker::Enable() {
    _onGameStart.Subscribe(engine::Bind<&OnboardingVariable_Checker::Check>(this));
}

void OnboardingVariable_Checker::Disable() {
    _onGameStart.Unsubscribe(engine::Bind<&OnboardingVariable_Checker::Check>(this));
}

void OnboardingVariable_Checker::Check() {
    if (!_useDelay) {
        Pick();
        return;
    }
    // The token is tested before any member is touched, since the checker may be gone by the next
    // frame.
    InNextFrame([life = LifeToken(), this] {
        if (!life.expired()) {
            Pick();
        }
    });
}

void OnboardingVariable_Checker::Pick() {
    for (const OnboardingObject& object : _onboarding) {
        if (object.variable == nullptr || object.displayed == nullptr) {
            continue;
        }
        const OnboardingItem& item = object.variable->Value();
        // A hint for level 5 is passed over at player level 4 and can be picked from 5 on.
        if (!item.show_tutorial || item.level > _levelVariable.Value() || object.displayed->Value()) {
            continue;
        }
        // Marked at once: a second check before the hint shows must not pick it again.
        object.displayed->SetValue(true);
        // The hint is captured by copy, so the callback does not depend on the loop's reference.
        InNextFrame([life = LifeToken(), this, object] {
            if (!life.expired() && onboardingAction) {
                onboardingAction(object);
            }
        });
        return;
    }
}
