/*
 * Plays queued coin showers one at a time. PlayAnimation adds a request, PlayNext schedules Begin
 * after a short delay, and Begin starts the effects and schedules Finish. Finish ends the front
 * shower, runs its callbacks and moves on to the next. _playing covers the delay as well as the
 * burst, and _pending holds whichever of the two calls is due.
 */
#include "framework/resources/UI_CoinsAnimation.hpp"

#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/resources/UI_CoinsParticlesProgress.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <utility>

void UI_CoinsAnimation::OnEnable() {
    if (_references.onPlayCoinsAnimation != nullptr) {
        _references.onPlayCoinsAnimation->Subscribe(engine::Bind<&UI_CoinsAnimation::PlayAnimation>(this));
    }
}

void UI_CoinsAnimation::OnDisable() {
    if (_references.onPlayCoinsAnimation != nullptr) {
        _references.onPlayCoinsAnimation->Unsubscribe(engine::Bind<&UI_CoinsAnimation::PlayAnimation>(this));
    }
    // A screen that hides mid-shower still owes its requesters their end: nothing would
    // finish them later.
    while (_playing || !_showers.empty()) {
        // Each pass takes one shower off the queue, including any that a callback adds meanwhile.
        Finish();
    }
}

void UI_CoinsAnimation::OnDestroy() {
    // The scheduled lambdas capture this, so none may run after destruction.
    _pending.Cancel();
}

void UI_CoinsAnimation::PlayAnimation(engine::Vector3 position, std::function<void()> onComplete,
                                      std::function<void(float)> onProgressChanged) {
    const int coins =
        _references.coinsToAwawrd != nullptr ? std::max(_references.coinsToAwawrd->Value(), 0) : 0;
    _showers.push_back({position, coins, std::move(onComplete), std::move(onProgressChanged)});
    if (!_playing) {
        PlayNext();
    }
}

void UI_CoinsAnimation::PlayNext() {
    if (_showers.empty()) {
        return;
    }
    _playing = true;
    if (_showers.front().coins == 0) {
        // With no coins there is nothing to show, so the requester gets its progress and
        // completion at once, possibly before PlayAnimation returns.
        Finish();
        return;
    }
    _pending = Invoke([this] { Begin(); }, kStartDelay);
}

void UI_CoinsAnimation::Begin() {
    // Stays at the front until Finish; requests added at the back of the deque leave this
    // reference valid.
    const Shower& shower = _showers.front();
    engine::fx::ParticleEmitter* particles = _references.particles;
    if (particles != nullptr) {
        particles->Owner().SetActive(true);
        if (engine::ui::RectTransform* rect = _references.particlesRect) {
            const engine::Vector2 to{shower.position.x, shower.position.y};
            // Shifts by the distance still missing: anchored at (10, 0) with position (110, 50), a
            // target of (130, 50) gives (30, 0).
            rect->SetAnchoredPosition(rect->AnchoredPosition() + (to - rect->Position()));
        }
        particles->Emit(shower.coins);
    }
    if (_references.coinsParticlesProgress != nullptr) {
        _references.coinsParticlesProgress->SetProgressTarget(shower.coins, shower.onProgressChanged);
    }
    if (_references.audioData != nullptr) {
        _references.audioData->Play();
    }
    // With the default duration a shower ends 0.25 + 1.2 = 1.45 after PlayNext scheduled it.
    _pending = Invoke([this] { Finish(); }, _references.duration);
}

void UI_CoinsAnimation::Finish() {
    // Finish can also come early from OnDisable, and a call left waiting would then act on a later
    // shower.
    _pending.Cancel();
    _playing = false;
    if (_showers.empty()) {
        return;
    }
    // Taken out of the queue before the callbacks run, so whatever they request cannot disturb
    // this one.
    Shower shower = std::move(_showers.front());
    _showers.pop_front();
    if (_references.coinsParticlesProgress != nullptr) {
        _references.coinsParticlesProgress->ClearProgressTarget();
    }
    if (_references.particles != nullptr) {
        _references.particles->Clear();
        _references.particles->Owner().SetActive(false);
    }
    if (shower.onProgressChanged) {
        // Sent even when the particles never reported a full share, and before onComplete, so the
        // requester's count is full by then.
        shower.onProgressChanged(1.0f);
    }
    if (shower.onComplete) {
        shower.onComplete();
    }
    // A callback may have switched this component off, and no new shower should start then.
    if (IsActiveAndEnabled()) {
        PlayNext();
    }
}
