#pragma once

#include "engine/Component.hpp"

#include <functional>
#include <vector>

namespace Kestrion::Tallyworks::UI {

enum class ScreenType : int {
    NewBlockUnlocked = 0,
    BlockAdded = 1,
    BlockRemoved = 2,
    RateMe = 3,
    Support = 4,
    LevelUp = 5,
    StarterPack = 6,
    BlockUnlockedAdAvailable = 7,
    BlockUnlockedNoAd = 8,
    AdsAreBack = 9,
};

// One queued popup and the power of two it is about (0 when none).
struct QueuedScreenDetails {
    UI::ScreenType ScreenType = UI::ScreenType::NewBlockUnlocked;
    int CurrentValue = 0;

    bool operator==(const QueuedScreenDetails&) const = default;
};

// The queue of end-of-move popups, shown one by one when the board asks.
// To be completed: this form has no popup screens yet, so showing a sequence empties the
// queue and ends the sequence at once; priorities, the UI states and the per-type rules
// join with the popup queue screens.
class QueueablePopupsController : public engine::Component {
public:
    virtual void AddScreenToQueue(ScreenType screenType, int currentValue) {
        _queuedScreens.push_back({screenType, currentValue});
    }
    bool HasScreensInQueue() const { return !_queuedScreens.empty(); }
    const std::vector<QueuedScreenDetails>& QueuedScreens() const { return _queuedScreens; }
    // Ignored while a sequence runs; `callback` runs when the sequence ends.
    virtual void TryToShowNextScreen(std::function<void()> callback) {
        if (_showingScreens) {
            return;
        }
        _showingScreens = true;
        _queuedScreens.clear();
        _showingScreens = false;
        if (callback) {
            callback();
        }
    }
    // A new game starts with an empty queue.
    virtual void Reset() { _queuedScreens.clear(); }

protected:
    unsigned Updates() const override { return kNoUpdates; }

    std::vector<QueuedScreenDetails> _queuedScreens;
    bool _showingScreens = false;
};

} // namespace Kestrion::Tallyworks::UI
