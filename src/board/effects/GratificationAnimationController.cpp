/*
 * Runs the celebration for a very long chain: Show fades the overlay in with a random text and
 * draws the reward, AwardDiamonds pays it out, and Hide fades everything away. The merge count has
 * to be set before Show, which looks up its details by it. The drawn amount is carried from Show
 * to AwardDiamonds and is zeroed on payment. Both fades share one sequence, so starting either
 * stops the other.
 */
#include "board/effects/GratificationAnimationController.hpp"

#include "board/BoardController.hpp"
#include "board/effects/HighComboRewardVariable.hpp"
#include "engine/Engine.hpp"
#include "engine/SceneObject.hpp"
#include "engine/fx/ParticleEmitter.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/AnimationController.hpp"
#include "framework/audio/AudioData.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/resources/AnimatedAward.hpp"
#include "framework/resources/Resource_HardCurrency.hpp"
#include "framework/variables/TypedVariables.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace Kestrion::Tallyworks::Board {
namespace {

// The list must not be empty, or the index falls outside it; Show checks both of its lists before
// calling. Range has to leave out its upper bound.
template <class T>
const T& PickOne(engine::Random& random, const std::vector<T>& items) {
    return items[static_cast<std::size_t>(random.Range(0, static_cast<int>(items.size())))];
}

} // namespace

void GratificationAnimationController::OnDestroy() {
    // A fade that outlives the celebration must not finish a hide on it.
    _sequence.Kill();
}

// Both checks come before anything is switched on, so a merge count without details or texts
// leaves the overlay as it was.
void GratificationAnimationController::Show() {
    const HighComboRewardVariable* settings = _references.highComboRewardVariable;
    const ComboDetails* details =
        settings != nullptr && settings->Value() ? settings->Value()->GetComboDetails(_mergeCount) : nullptr;
    if (details == nullptr) {
        CoreLogger::Error("could not find suitable comboDetails!", {"GratificationAnimationPopup"});
        return;
    }
    if (details->TextLocalizationKeys.empty()) {
        CoreLogger::Error("comboDetails does not contain any textLocalizationKeys!",
                          {"GratificationAnimationPopup"});
        return;
    }
    // Made transparent before the overlay is switched on, so it cannot flash at the opacity left
    // from last time.
    if (_references.canvasGroup != nullptr) {
        _references.canvasGroup->SetAlpha(0.0f);
    }
    SetOverlayActive(true);
    // A hide still fading would otherwise complete and switch off the overlay just opened.
    _sequence.Kill();
    if (_references.canvasGroup != nullptr) {
        _sequence = engine::tween::DOFade(*_references.canvasGroup, 1.0f, kFadeDuration);
    }

    // Each successful Show draws a new amount, which makes one more award possible. No listed
    // rewards gives 0, and AwardDiamonds then does nothing.
    _rewardedAmount =
        details->PossibleRewards.empty() ? 0 : PickOne(GetEngine().GetRandom(), details->PossibleRewards);
    const std::string& key = PickOne(GetEngine().GetRandom(), details->TextLocalizationKeys);
    // Without a localization system the raw key is shown.
    if (_references.text != nullptr) {
        _references.text->SetText(_references.localizationSystem != nullptr
                                      ? _references.localizationSystem->Localize(key, TextCase::UPPERCASE)
                                      : key);
    }

    if (_references.container != nullptr) {
        _references.container->SetLocalScale({0.0f, 0.0f, 0.0f});
    }
    if (_references.highComboSFX != nullptr) {
        _references.highComboSFX->PlayDelayed(kHighComboSoundDelay);
    }
    SetParticlesActive(true);
    if (_references.animationController != nullptr) {
        _references.animationController->Play();
    }
}

void GratificationAnimationController::AwardDiamonds() {
    const int amount = _rewardedAmount;
    if (amount <= 0) {
        return;
    }
    // Checked before the amount is cleared, so a call without a currency leaves the award still to
    // be paid.
    Resource_HardCurrency* currency = _references.currency;
    if (currency == nullptr) {
        CoreLogger::Error("no currency to award " + std::to_string(amount) + " diamonds to",
                          {"GratificationAnimationPopup"});
        return;
    }
    // One award per celebration, however many of its animation events and taps ask.
    _rewardedAmount = 0;

    const engine::Vector2 spawn = _references.diamondsSpawnPosition != nullptr
                                      ? _references.diamondsSpawnPosition->Position()
                                      : engine::Vector2{};
    if (_boardController != nullptr) {
        Effects::BoardMergeEffectsController& effects = _boardController->MergeEffectsController();
        // The floating text needs the point in the blocks container's space, while the fly-in
        // below gets the same point unconverted.
        effects.ShowEffect(effects.ToBlocksContainer(spawn), std::to_string(amount),
                           Effects::MergeEffectType::AWARD_DIAMONDS, 1.0f);
    }
    if (_references.animationDiamondsToAward != nullptr) {
        // Set before the event is raised, so its listeners can already read the amount.
        _references.animationDiamondsToAward->SetValue(amount);
    }

    // The handlers hold the award rather than this celebration, which may be gone before
    // the fly-in ends.
    auto award = std::make_shared<AnimatedAward>(*currency, amount, kRewardSource);
    // Both handlers share one AnimatedAward, so the steps and the completion act on the same
    // payment.
    auto progress = [award](float share) { award->Step(share); };
    auto finish = [award] { award->Complete(); };
    ::Vector3ActionActionFloatEvent* flyIn = _references.onPlayDiamondsAnimationEvent;
    // An event nobody listens to would never call finish, so it is treated like a missing one and
    // the award completes at once, without steps.
    if (flyIn == nullptr || flyIn->ListenerCount() == 0) {
        // Without a fly-in on screen the diamonds still arrive.
        finish();
        return;
    }
    flyIn->Invoke({spawn.x, spawn.y, 0.0f}, finish, progress);
}

// The celebration stays active, with its particles running, until the fade has ended; the finish
// handler then switches all of it off together. Without a canvas group there is nothing to fade,
// and it runs immediately.
void GratificationAnimationController::Hide() {
    _sequence.Kill();
    auto finish = [this] {
        _isActive = false;
        SetParticlesActive(false);
        SetOverlayActive(false);
    };
    if (_references.canvasGroup == nullptr) {
        finish();
        return;
    }
    // The handler captures this, which is why OnDestroy has to kill the sequence.
    _sequence = engine::tween::DOFade(*_references.canvasGroup, 0.0f, kFadeDuration).OnComplete(finish);
}

void GratificationAnimationController::SetOverlayActive(bool active) const {
    if (_references.canvasGroup != nullptr) {
        _references.canvasGroup->Owner().SetActive(active);
    }
}

void GratificationAnimationController::SetParticlesActive(bool active) const {
    engine::fx::ParticleEmitter* particles = _references.particleSystem;
    if (particles == nullptr) {
        return;
    }
    // The object is switched on before Play and off after Stop, so the emitter gets both calls
    // while its object is active.
    if (active) {
        particles->Owner().SetActive(true);
        particles->Play();
    } else {
        particles->Stop(true);
        particles->Owner().SetActive(false);
    }
}

} // namespace Kestrion::Tallyworks::Board
