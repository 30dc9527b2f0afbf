/*
 * Works out whether the banner may show and tells listeners when the answer changes. While
 * enabled, a change in play time, blocks removed or highest value runs Evaluate, which calls
 * IsValid for its notification alone. Direct callers of IsValid share the same remembered answer,
 * so they too can set off the event.
 */
#include "ads/ShowBannerCondition.hpp"

namespace Kestrion::Tallyworks::Conditions {

void ShowBannerCondition::OnEnable() {
    // A second enable would otherwise subscribe the same callback twice.
    if (_listening) {
        return;
    }
    _listening = true;
    const auto evaluate = engine::Bind<&ShowBannerCondition::Evaluate>(this);
    for (IValueChanger* variable : {static_cast<IValueChanger*>(_references.gameplayTimePassed),
                                    static_cast<IValueChanger*>(_references.blocksRemoved),
                                    static_cast<IValueChanger*>(_references.currentMaxValueInGrid)}) {
        if (variable != nullptr) {
            variable->Subscribe(evaluate);
        }
    }
}

void ShowBannerCondition::OnDisable() {
    if (!_listening) {
        return;
    }
    _listening = false;
    const auto evaluate = engine::Bind<&ShowBannerCondition::Evaluate>(this);
    for (IValueChanger* variable : {static_cast<IValueChanger*>(_references.gameplayTimePassed),
                                    static_cast<IValueChanger*>(_references.blocksRemoved),
                                    static_cast<IValueChanger*>(_references.currentMaxValueInGrid)}) {
        if (variable != nullptr) {
            variable->Unsubscribe(evaluate);
        }
    }
}

bool ShowBannerCondition::Compute() const {
    // A missing first-game condition is treated as "not the first game", so the thresholds do not
    // apply.
    if (_references.isFirstGame == nullptr || !_references.isFirstGame->IsValid()) {
        return true;
    }
    const References& r = _references;
    if (r.gameplayTimePassed == nullptr || r.blocksRemoved == nullptr || r.currentMaxValueInGrid == nullptr ||
        r.firstGameRequiredTime == nullptr || r.firstGameRequiredBlocks == nullptr ||
        r.firstGameMinBlockUnlocked == nullptr) {
        // During the first game, one missing variable or threshold is enough to keep the banner
        // off.
        return false;
    }
    // With thresholds of 60, 20 and 7, the values 75, 20 and 6 still fail; the answer turns true
    // when the last reaches 7.
    return r.gameplayTimePassed->Value() >= r.firstGameRequiredTime->Value() &&
           r.blocksRemoved->Value() >= r.firstGameRequiredBlocks->Value() &&
           r.currentMaxValueInGrid->Value().Value() >= r.firstGameMinBlockUnlocked->Value();
}

bool ShowBannerCondition::IsValid() {
    const bool value = Compute();
    if (value != _previousValue) {
        // The new answer is stored before the event, so a listener that calls IsValid again does
        // not raise it a second time for the same change.
        _previousValue = value;
        _onValueChanged.Invoke();
    }
    return value;
}

} // namespace Kestrion::Tallyworks::Conditions
