#pragma once

#include "engine/Component.hpp"
#include "engine/Routine.hpp"
#include "shell/ScreenType.hpp"

#include <cstddef>
#include <functional>
#include <vector>

class BoolVariable;
class IntVariable;
class SimpleEvent;
class UIStateBase;
class UISystem;

namespace Kestrion::Tallyworks::UI {

class QueueableScreen;

// Which popup serves which type.
struct ScreenDetails {
    UI::ScreenType ScreenType = UI::ScreenType::NewBlockUnlocked;
    UIStateBase* UIState = nullptr;
    UI::QueueableScreen* QueueableScreen = nullptr;
};

// One queued popup and the power of two it is about (0 when none).
struct QueuedScreenDetails {
    UI::ScreenType ScreenType = UI::ScreenType::NewBlockUnlocked;
    int CurrentValue = 0;
    int Priority = 0;

    // The priority follows from the type, so two entries are the same popup when type and
    // value match.
    bool operator==(const QueuedScreenDetails& other) const {
        return ScreenType == other.ScreenType && CurrentValue == other.CurrentValue;
    }
};

struct QueueablePopupsSettings {
    // The rewarded ad is ready to play.
    std::function<bool()> isRewardedAdReady;
    UISystem* uiSystem = nullptr;
    UIStateBase* emptyPopup = nullptr;
    IntVariable* screensInQueue = nullptr;
    // The starter-pack handler's CanShowStarterPackPopup.
    std::function<bool()> canShowStarterPackPopup;
    IntVariable* currentUnlockedBlock = nullptr;
    SimpleEvent* triggerAdsAreBackPopup = nullptr;
    std::vector<ScreenDetails> screens;
    float showScreenDelay = 0.0f;
    std::function<bool()> showRateMeCondition;
    // Optional: when present and false, nothing is queued.
    BoolVariable* showInGamePopups = nullptr;
    // Optional: when present and true, a rewarded ad counts as ready.
    BoolVariable* fakeRewardedAds = nullptr;
};

// The queue of end-of-move popups, shown one at a time, highest priority first, when the
// board asks once the move has settled. The queue is shared by every instance and outlives
// them. `screensInQueue` counts the queued entries plus the popup on screen.
class QueueablePopupsController : public engine::Component {
public:
    explicit QueueablePopupsController(QueueablePopupsSettings settings = {});

    virtual void AddScreenToQueue(ScreenType screenType, int currentValue);
    bool HasScreensInQueue() const { return !_queuedScreens.empty(); }
    static std::size_t ScreensInQueue() { return _queuedScreens.size(); }
    const std::vector<QueuedScreenDetails>& QueuedScreens() const { return _queuedScreens; }
    bool IsShowingScreens() const { return _showingScreens; }

    // Starts showing the queue; `callback` runs when the sequence ends. A call while a
    // sequence runs only adds its callback to those the running sequence ends with.
    virtual void TryToShowNextScreen(std::function<void()> callback);
    // A new game starts with an empty queue; a popup on screen still closes as usual.
    virtual void Reset();
    void TriggerRateScreen();

    static int GetPriorityForScreen(ScreenType type);
    ScreenType GetActualScreenType(ScreenType type) const;

protected:
    unsigned Updates() const override { return kNoUpdates; }
    void OnEnable() override;
    void OnDisable() override;

    inline static std::vector<QueuedScreenDetails> _queuedScreens;
    bool _showingScreens = false;

private:
    engine::Routine StepAfterDelay();
    void ShowNextScreen();
    void QueueFollowUpsOfUnlock(int unlockedPower);
    void OnScreenClosed();
    void HandleTriggerAdsAreBack();
    void EndSequence();
    void LowerScreensInQueue(int count);
    bool IsQueued(ScreenType type) const;
    // A popup other than the queue's own is on top: one that a queued popup opened.
    bool AnotherPopupTookOver() const;

    QueueablePopupsSettings _settings;
    ScreenDetails _currentScreen;
    std::vector<std::function<void()>> _onFinishSequenceCallbacks;
    bool _showedRateMe = false;
    // A second unlock in the same sequence must not offer the starter pack again.
    bool _starterPackQueuedInSequence = false;
};

} // namespace Kestrion::Tallyworks::UI
