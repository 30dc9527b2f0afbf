/*
 * Draws the level bar from the experience rules and the level variable. Start measures the two
 * rectangles once, then sizes the fill; each later Activated looks the target up again and reuses
 * those measurements. UpdateLevelDisplay writes the label and the medal, and is also the handler
 * for a language change while the bar is active.
 */
#include "progression/BasicLevelProgressBar.hpp"

#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/LocalizedText.hpp"
#include "progression/UI_MedalView.hpp"
#include "progression/XpManager.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace Kestrion::Tallyworks::UI {
namespace {

// Called from the first initializer, so a missing part throws before any pointer is stored; later
// methods use the three required pointers without a check.
const BasicLevelProgressBar::Parts& RequireWired(const BasicLevelProgressBar::Parts& parts) {
    if (parts.xpManager == nullptr || parts.currentLevelProgressVariable == nullptr ||
        parts.currentLevelVariable == nullptr) {
        throw std::invalid_argument(
            "[BasicLevelProgressBar] - the experience rules, the progress and the level must be wired");
    }
    return parts;
}

} // namespace

BasicLevelProgressBar::BasicLevelProgressBar(Parts parts)
    : _localization(RequireWired(parts).localization), _levelText(parts.levelText),
      _progressFillBackground(parts.progressFillBackground), _progressBarFill(parts.progressBarFill),
      _medal(parts.medal), _xpManager(parts.xpManager),
      _currentLevelProgressVariable(parts.currentLevelProgressVariable),
      _currentLevelVariable(parts.currentLevelVariable), _levelNumberOffset(parts.levelNumberOffset),
      _medalNumberOffset(parts.medalNumberOffset) {}

void BasicLevelProgressBar::Start() {
    if (const engine::ui::RectTransform* background = _progressFillBackground.Get()) {
        _maxWidth = background->GetRect().width;
    }
    if (const engine::ui::RectTransform* fill = _progressBarFill.Get()) {
        _height = fill->GetRect().height;
    }
    // The target is looked up before the completion is read, as in Activated, so the fill is
    // worked out against the current target.
    _xpManager->FindProgressTarget();
    SetFillSize(_xpManager->Completion());
    UpdateLevelDisplay();
}

void BasicLevelProgressBar::Activated() {
    UIBehaviour_Component::Activated();
    _xpManager->FindProgressTarget();
    UpdateLevelDisplay();
    // Before Start nothing is measured yet; Start sizes the fill itself.
    if (_height > 0.0f) {
        SetFillSize(_xpManager->Completion());
    }
    // The settings can change the language while the bar is on screen.
    if (_localization != nullptr) {
        _localization->CurrentLanguage().Subscribe(
            engine::Bind<&BasicLevelProgressBar::UpdateLevelDisplay>(this));
    }
}

void BasicLevelProgressBar::Deactivated() {
    UIBehaviour_Component::Deactivated();
    // Mirrors the subscription in Activated: the callback is bound to the same object and method,
    // so it is the same listener that is removed.
    if (_localization != nullptr) {
        _localization->CurrentLanguage().Unsubscribe(
            engine::Bind<&BasicLevelProgressBar::UpdateLevelDisplay>(this));
    }
}

// With the default offsets of 1, a stored level of 0 gives the number 1 in the label and medal 1.
void BasicLevelProgressBar::UpdateLevelDisplay() {
    const int level = _currentLevelVariable->Value();
    if (engine::ui::Label* label = _levelText.Get()) {
        label->SetText(LocalizedText(_localization, "level") + " " +
                       std::to_string(level + _levelNumberOffset));
    }
    if (UI_MedalView* medal = _medal.Get()) {
        medal->ReloadView(level + _medalNumberOffset);
    }
}

void BasicLevelProgressBar::SetFillSize(float progress) const {
    // The height measured in Start is written back unchanged; only the width follows the progress.
    if (engine::ui::RectTransform* fill = _progressBarFill.Get()) {
        fill->SetSizeDelta({FillWidth(progress), _height});
    }
}

// With a measured width of 400, 0.25 gives 100 and 1.3 gives 400. NaN fails the comparison with
// zero and so gives 0, which a plain clamp would not ensure.
float BasicLevelProgressBar::FillWidth(float progress) const {
    // A stored progress is read back from the preference store: never trust it to be in range.
    const float shown = progress > 0.0f ? std::min(progress, 1.0f) : 0.0f;
    return shown * _maxWidth;
}

} // namespace Kestrion::Tallyworks::UI
