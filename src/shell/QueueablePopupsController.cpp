/*
 * Queues popups by priority and shows them one after another. TryToShowNextScreen starts a
 * sequence: StepAfterDelay waits, ShowNextScreen takes the front entry and activates its popup,
 * and OnScreenClosed schedules the next step or ends the sequence. The queue is static, while the
 * showing flag, the current screen and the finish callbacks belong to one instance. Entries stay
 * sorted by falling priority, which both insertion and taking from the front rely on.
 */
#include "shell/QueueablePopupsController.hpp"

#include "engine/Callback.hpp"
#include "framework/events/EventAsset.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/QueueableScreen.hpp"
#include "shell/ui/UIStateBase.hpp"
#include "shell/ui/UIStatePopup.hpp"
#include "shell/ui/UISystem.hpp"

#include <algorithm>
#include <exception>
#include <string>
#include <utility>

namespace Kestrion::Tallyworks::UI {

QueueablePopupsController::QueueablePopupsController(QueueablePopupsSettings settings)
    : _settings(std::move(settings)) {}

// An entry is ranked by the type it was queued with, not by the one GetActualScreenType picks
// later: an unlock keeps its 90 although both of its variants rank 0. StarterPack and AdsAreBack
// tie at 10 and so show in order of arrival.
int QueueablePopupsController::GetPriorityForScreen(ScreenType type) {
    switch (type) {
    case ScreenType::NewBlockUnlocked:
        return 90;
    case ScreenType::LevelUp:
        return 80;
    case ScreenType::BlockAdded:
        return 70;
    case ScreenType::BlockRemoved:
        return 60;
    case ScreenType::RateMe:
        return 50;
    case ScreenType::Support:
        return 40;
    case ScreenType::StarterPack:
    case ScreenType::AdsAreBack:
        return 10;
    case ScreenType::BlockUnlockedAdAvailable:
    case ScreenType::BlockUnlockedNoAd:
        return 0;
    }
    return 0;
}

// Asked when the popup is about to show, not when it is queued, because ad readiness can change in
// between. With neither the readiness callback nor the fake-ads variable set, an unlock resolves
// to the variant without an ad.
ScreenType QueueablePopupsController::GetActualScreenType(ScreenType type) const {
    if (type != ScreenType::NewBlockUnlocked) {
        return type;
    }
    const bool fakeAds = _settings.fakeRewardedAds != nullptr && _settings.fakeRewardedAds->Value();
    const bool adReady = _settings.isRewardedAdReady && _settings.isRewardedAdReady();
    return adReady || fakeAds ? ScreenType::BlockUnlockedAdAvailable : ScreenType::BlockUnlockedNoAd;
}

void QueueablePopupsController::AddScreenToQueue(ScreenType screenType, int currentValue) {
    if (_settings.showInGamePopups != nullptr && !_settings.showInGamePopups->Value()) {
        return;
    }
    const int priority = GetPriorityForScreen(screenType);
    // After the last entry of at least its priority: equals keep their order of arrival.
    const auto position =
        std::find_if(_queuedScreens.begin(), _queuedScreens.end(),
                     [priority](const QueuedScreenDetails& queued) { return queued.Priority < priority; });
    // In a queue of 90, 70, 50 a second 70 lands before the 50, while a 40 finds no lower entry
    // and goes to the end. Duplicates are kept as separate entries.
    _queuedScreens.insert(position, {screenType, currentValue, priority});
    if (_settings.screensInQueue != nullptr) {
        _settings.screensInQueue->SetValue(_settings.screensInQueue->Value() + 1);
    }
}

void QueueablePopupsController::TryToShowNextScreen(std::function<void()> callback) {
    if (callback) {
        _onFinishSequenceCallbacks.push_back(std::move(callback));
    }
    if (_showingScreens) {
        return;
    }
    // Set before the delay, so a call made during the wait joins this sequence and does not start
    // a second routine. An empty queue takes the same path: after the wait the callbacks run.
    _showingScreens = true;
    _starterPackQueuedInSequence = false;
    StartRoutine(StepAfterDelay());
}

void QueueablePopupsController::Reset() {
    // Must come before the queue is emptied, as its size is the amount to take off. A popup on
    // screen stays counted until it closes.
    LowerScreensInQueue(static_cast<int>(_queuedScreens.size()));
    _queuedScreens = {};
}

void QueueablePopupsController::TriggerRateScreen() {
    // Skips showRateMeCondition and leaves _showedRateMe as it is, so this request is independent
    // of the offer made after an unlock.
    AddScreenToQueue(ScreenType::RateMe, 0);
    TryToShowNextScreen({});
}

void QueueablePopupsController::OnEnable() {
    if (_settings.triggerAdsAreBackPopup != nullptr) {
        _settings.triggerAdsAreBackPopup->Subscribe(
            engine::Bind<&QueueablePopupsController::HandleTriggerAdsAreBack>(this));
    }
}

void QueueablePopupsController::OnDisable() {
    if (_settings.triggerAdsAreBackPopup != nullptr) {
        _settings.triggerAdsAreBackPopup->Unsubscribe(
            engine::Bind<&QueueablePopupsController::HandleTriggerAdsAreBack>(this));
    }
}

engine::Routine QueueablePopupsController::StepAfterDelay() {
    co_await engine::WaitForSeconds{_settings.showScreenDelay};
    // A popup that a queued one opened is answered before the queue goes on.
    const engine::WaitUntil answered{[this] { return !AnotherPopupTookOver(); }};
    co_await answered;
    ShowNextScreen();
}

// The empty popup does not count, since the controller itself puts it up between screens. The
// queue's own popup is not excluded here, which is why OnScreenClosed also compares against the
// closing state.
bool QueueablePopupsController::AnotherPopupTookOver() const {
    if (_settings.uiSystem == nullptr) {
        return false;
    }
    const UIStateBase* current = _settings.uiSystem->CurrentState();
    return current != nullptr && current != _settings.emptyPopup && UIStatePopup::Is(current);
}

void QueueablePopupsController::ShowNextScreen() {
    // Checked after the wait, because Reset or another instance may have emptied the shared queue
    // in the meantime.
    if (_queuedScreens.empty()) {
        EndSequence();
        return;
    }
    // Copied and removed before anything else, because QueueFollowUpsOfUnlock inserts into the
    // same vector and would invalidate a reference.
    const QueuedScreenDetails entry = _queuedScreens.front();
    _queuedScreens.erase(_queuedScreens.begin());

    const ScreenType actualType = GetActualScreenType(entry.ScreenType);
    const auto found =
        std::find_if(_settings.screens.begin(), _settings.screens.end(),
                     [actualType](const ScreenDetails& screen) { return screen.ScreenType == actualType; });
    if (entry.ScreenType == ScreenType::NewBlockUnlocked) {
        QueueFollowUpsOfUnlock(entry.CurrentValue);
    }
    // A type without a complete screen ends the sequence. Entries behind it stay queued and
    // counted until a later sequence takes them.
    if (found == _settings.screens.end() || found->QueueableScreen == nullptr || found->UIState == nullptr) {
        LowerScreensInQueue(1);
        EndSequence();
        UILogger::Error("Screens does not contain a screen with type: " +
                            std::string(ScreenTypeName(actualType)),
                        {"QueueablePopupsController"});
        return;
    }

    _currentScreen = *found;
    QueueableScreen& screen = *_currentScreen.QueueableScreen;
    screen.ConfigureScreen(entry.CurrentValue);
    // The current screen, its value and this handler are all in place before Activate, because a
    // popup may open and close within that call and OnScreenClosed needs them.
    screen.onClose().Add(engine::Bind<&QueueablePopupsController::OnScreenClosed>(this));
    try {
        _currentScreen.UIState->Activate();
    } catch (const std::exception& exception) {
        UILogger::Exception(exception, std::nullopt, {"QueueablePopupsController"});
    }
    // A popup that could not open never closes: the sequence goes on without it. One that
    // opened and closed at once has been handled already.
    if (!screen.IsOpen() && _currentScreen.QueueableScreen == &screen) {
        // Goes through the normal close path, so the handler is removed, the count lowered and the
        // next step scheduled just as after a real close.
        OnScreenClosed();
    }
}

void QueueablePopupsController::QueueFollowUpsOfUnlock(int unlockedPower) {
    if (_settings.currentUnlockedBlock != nullptr) {
        _settings.currentUnlockedBlock->SetValue(unlockedPower);
    }
    // This path offers the rating popup at most once per instance, whereas the starter pack can
    // return in a later sequence, as TryToShowNextScreen clears its flag. With priorities 50 and
    // 10, both wait behind unlocks still queued.
    if (!_showedRateMe && _settings.showRateMeCondition && _settings.showRateMeCondition()) {
        _showedRateMe = true;
        AddScreenToQueue(ScreenType::RateMe, 0);
    }
    if (!_starterPackQueuedInSequence && !IsQueued(ScreenType::StarterPack) &&
        _settings.canShowStarterPackPopup && _settings.canShowStarterPackPopup()) {
        _starterPackQueuedInSequence = true;
        AddScreenToQueue(ScreenType::StarterPack, 0);
    }
}

void QueueablePopupsController::OnScreenClosed() {
    // Removed at each close, since the same popup can serve a later entry and a leftover handler
    // would then run this twice.
    if (_currentScreen.QueueableScreen != nullptr) {
        _currentScreen.QueueableScreen->onClose().Remove(
            engine::Bind<&QueueablePopupsController::OnScreenClosed>(this));
    }
    // A popup that the closing one opened with its own button stays open over the game.
    const bool tookOver =
        AnotherPopupTookOver() && _settings.uiSystem->CurrentState() != _currentScreen.UIState;
    // Cleared only after the comparison above has used its state. The empty record also tells
    // ShowNextScreen that this close has been handled.
    _currentScreen = {};
    if (_settings.emptyPopup != nullptr && !tookOver) {
        _settings.emptyPopup->Activate();
    }
    // An entry counts from queueing until its popup closes: with three queued, showing the first
    // leaves the count at 3 and closing it gives 2.
    LowerScreensInQueue(1);
    if (!_queuedScreens.empty()) {
        StartRoutine(StepAfterDelay());
        return;
    }
    EndSequence();
    if (_settings.uiSystem != nullptr && !tookOver) {
        _settings.uiSystem->ClearAllPopups();
    }
}

void QueueablePopupsController::HandleTriggerAdsAreBack() {
    AddScreenToQueue(ScreenType::AdsAreBack, 0);
    TryToShowNextScreen({});
}

void QueueablePopupsController::EndSequence() {
    // Cleared before the callbacks run, or a TryToShowNextScreen made by one of them would only
    // add its callback and start nothing.
    _showingScreens = false;
    // Callbacks may start the next sequence, which collects callbacks of its own.
    std::vector<std::function<void()>> callbacks = std::exchange(_onFinishSequenceCallbacks, {});
    for (const std::function<void()>& callback : callbacks) {
        callback();
    }
}

void QueueablePopupsController::LowerScreensInQueue(int count) {
    if (_settings.screensInQueue != nullptr && count > 0) {
        // Clamped at zero: taking 3 from a count of 2 leaves 0.
        _settings.screensInQueue->SetValue(std::max(0, _settings.screensInQueue->Value() - count));
    }
}

// Sees entries added through other instances too, as the queue is shared; a popup already on
// screen is no longer in it.
bool QueueablePopupsController::IsQueued(ScreenType type) const {
    return std::any_of(_queuedScreens.begin(), _queuedScreens.end(),
                       [type](const QueuedScreenDetails& queued) { return queued.ScreenType == type; });
}

} // namespace Kestrion::Tallyworks::UI
