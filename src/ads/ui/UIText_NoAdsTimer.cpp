/*
 * Keeps a label in step with a countdown it does not own. While active it listens to the timer's
 * tick and to the language variable, and both lead to UpdateText, which reads the remaining time
 * afresh and formats it. Deactivated drops both bindings, so neither source calls into a hidden
 * label.
 */
#include "ads/ui/UIText_NoAdsTimer.hpp"

#include "ads/SimpleTimerWithOffset.hpp"
#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationExtensions.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"

namespace {
// Two units are enough to read at a glance: "6d 23h", "5m 12s".
constexpr int kTimeUnitsShown = 2;
} // namespace

UIText_NoAdsTimer::UIText_NoAdsTimer(LocalizationSystem& localizationSystem,
                                     SimpleTimerWithOffset& noAdsTimer, engine::ui::Label& text,
                                     std::string localizationKey)
    : _localizationSystem(localizationSystem), _noAdsTimer(noAdsTimer), _text(text),
      _localizationKey(std::move(localizationKey)) {}

void UIText_NoAdsTimer::Activated() {
    UIBehaviour_Component::Activated();
    _noAdsTimer.OnTick().Add(engine::Bind<&UIText_NoAdsTimer::UpdateText>(this));
    _localizationSystem.CurrentLanguage().Subscribe(engine::Bind<&UIText_NoAdsTimer::UpdateText>(this));
    // Draws at once, since the next tick may be up to a second away and the timer may not be
    // running at all.
    UpdateText();
}

void UIText_NoAdsTimer::Deactivated() {
    UIBehaviour_Component::Deactivated();
    _noAdsTimer.OnTick().Remove(engine::Bind<&UIText_NoAdsTimer::UpdateText>(this));
    _localizationSystem.CurrentLanguage().Unsubscribe(engine::Bind<&UIText_NoAdsTimer::UpdateText>(this));
}

void UIText_NoAdsTimer::UpdateText() {
    platform::TimeSpan left = _noAdsTimer.GetRemainingTime();
    // The last tick of a period may read a moment past its end: that is no time left.
    if (left.TotalSeconds() <= 0) {
        left = {};
    }
    // All four parts are passed and the limit of two picks what is shown, so 6 days, 23 hours and
    // 10 minutes reads as days and hours.
    const std::string time = LocalizationExtensions::GetLocalizedTime(
        _localizationSystem, kTimeUnitsShown, left.Days(), left.Hours(), left.Minutes(), left.Seconds());
    _text.SetText(LocalizationFormatter::Format(_localizationSystem.Localize(_localizationKey), time));
}
