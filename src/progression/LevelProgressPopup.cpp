/*
 * Shows a level-up over the board and gives the level bar its state back on closing. OnOpened
 * hides the dependent objects and then runs Show, which lines the panels up with the board,
 * borrows the medal, fills the texts and starts waiting for the interstitial event. That event
 * starts the buttons' animation. OnClosed returns the medal, restarts the bar and ends the
 * subscription. Scene objects are held by weak references, so each is looked up again at use and
 * skipped when gone.
 */
#include "progression/LevelProgressPopup.hpp"

#include "engine/SceneObject.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/animation/AnimationController.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LevelProgressBarController.hpp"
#include "progression/LocalizedText.hpp"
#include "progression/UI_MedalView.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>

namespace Kestrion::Tallyworks::UI {
namespace {

// Returns its argument so that it can sit in the constructor's initializer list and throw before
// the popup's own members are set up. The level is the one part checked, as Show reads it without
// a null test.
const LevelProgressPopup::Parts& RequireWired(const LevelProgressPopup::Parts& parts) {
    if (parts.currentLevelVariable == nullptr) {
        throw std::invalid_argument("[LevelProgressPopup] - the level must be wired");
    }
    return parts;
}

// A controller that was not wired, or has been destroyed since, is skipped.
void Play(const engine::WeakRef<AnimationController>& animation) {
    if (AnimationController* controller = animation.Get()) {
        controller->Play();
    }
}

} // namespace

LevelProgressPopup::LevelProgressPopup(UIBehaviourSettings settings, Parts parts)
    : GenericQueueablePopup(std::move(settings)), _localizationSystem(RequireWired(parts).localizationSystem),
      _currentLevelVariable(parts.currentLevelVariable),
      _onLevelUpInterstitialClosed(parts.onLevelUpInterstitialClosed),
      _animationController(parts.animationController),
      _buttonsAnimationController(parts.buttonsAnimationController),
      _currentMedalParent(parts.currentMedalParent), _boardBackground(parts.boardBackground),
      _levelDetailsBackground(parts.levelDetailsBackground), _overlay(parts.overlay),
      _subtitle(parts.subtitle), _levelProgressBarController(parts.levelProgressBarController),
      _previousMedal(parts.previousMedal), _currentMedal(parts.currentMedal) {
    for (engine::SceneObject* object : parts.interstitialDependentObjects) {
        _interstitialDependentObjects.emplace_back(object);
    }
}

void LevelProgressPopup::SetLevelProgressBarController(LevelProgressBarController* bar) {
    // The popup does not own the bar. Whichever bar is set when the popup closes is the one handed
    // back, so setting null leaves nobody to take over.
    _levelProgressBarController = engine::WeakRef<LevelProgressBarController>(bar);
}

void LevelProgressPopup::OnOpened() {
    GenericQueueablePopup::OnOpened();
    // Hidden before Show subscribes to the interstitial event, so that this scaling cannot undo a
    // buttons' animation that has already begun.
    for (const engine::WeakRef<engine::SceneObject>& object : _interstitialDependentObjects) {
        if (const engine::SceneObject* target = object.Get()) {
            if (engine::ui::RectTransform* rect = engine::ui::RectTransform::Of(*target)) {
                rect->SetLocalScale({0.0f, 0.0f, 0.0f});
            }
        }
    }
    Show();
}

void LevelProgressPopup::Show() {
    if (const engine::ui::RectTransform* board = _boardBackground.Get()) {
        for (engine::ui::RectTransform* rect : {_levelDetailsBackground.Get(), _overlay.Get()}) {
            if (rect != nullptr) {
                rect->SetAnchoredPosition(board->AnchoredPosition());
            }
        }
        if (engine::ui::RectTransform* details = _levelDetailsBackground.Get()) {
            // Through the size delta, so that it holds on point and on stretched anchors alike.
            engine::Vector2 size = details->SizeDelta();
            // Adds the height difference to the delta rather than setting a height. A panel 300
            // high with a size delta of -100, on a board 500 high, gets a delta of 100 and so
            // becomes 500 high.
            size.y += board->GetRect().height - details->GetRect().height;
            details->SetSizeDelta(size);
        }
    }
    UI_MedalView* medal = _currentMedal.Get();
    // Moved only when both exist. OnClosed undoes this through the bar's ResetMedal.
    if (engine::SceneObject* parent = _currentMedalParent.Get(); medal != nullptr && parent != nullptr) {
        medal->Owner().SetParent(parent);
    }
    // The level has gone up already: it is the new level, 0-based.
    const int level = _currentLevelVariable->Value();
    if (engine::ui::Label* subtitle = _subtitle.Get()) {
        // Players count from 1: a stored level of 5 is shown as 6, while the previous medal below
        // is drawn for level 4.
        subtitle->SetText(
            LocalizedText(_localizationSystem, "level_progress_subtitle", {std::to_string(level + 1)}));
    }
    if (UI_MedalView* previous = _previousMedal.Get()) {
        // At level 0 there is no level before, so the medal of level 0 is drawn instead of asking
        // for -1.
        previous->ReloadView(std::max(level - 1, 0));
    }
    Play(_animationController);
    if (_onLevelUpInterstitialClosed != nullptr) {
        // Each opening subscribes once and OnClosed removes the same binding; without that pairing
        // a reopened popup could be called more than once per event.
        _onLevelUpInterstitialClosed->Subscribe(
            engine::Bind<&LevelProgressPopup::OnLevelUpInterstitialClosed>(this));
    }
}

void LevelProgressPopup::OnLevelUpInterstitialClosed() {
    Play(_buttonsAnimationController);
}

void LevelProgressPopup::OnClosed() {
    GenericQueueablePopup::OnClosed();
    if (LevelProgressBarController* bar = _levelProgressBarController.Get()) {
        // The medal goes back first, so that it is in the bar again when the bar starts over and
        // plays the medal's shine.
        bar->ResetMedal();
        bar->OnProgressScreenClosed();
    } else {
        // The bar stays full and deaf to progress until a restart.
        CoreLogger::Error("closed without a level bar to hand back", {"LevelProgressPopup"});
    }
    if (_onLevelUpInterstitialClosed != nullptr) {
        _onLevelUpInterstitialClosed->Unsubscribe(
            engine::Bind<&LevelProgressPopup::OnLevelUpInterstitialClosed>(this));
    }
}

} // namespace Kestrion::Tallyworks::UI
