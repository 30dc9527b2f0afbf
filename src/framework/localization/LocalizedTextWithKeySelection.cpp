/*
 * Puts a key's localized text on a label and re-applies it through one callback,
 * ApplyLocalization. OnEnable applies at once or waits for the system to become ready, and also
 * subscribes to language changes; OnDisable undoes those registrations. Derived classes supply a
 * value through Parameter, which is read afresh on each application.
 */
#include "framework/localization/LocalizedTextWithKeySelection.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"

// _font copies _defaultFont, so it must stay declared after it in the class: members are
// initialized in declaration order.
LocalizedTextWithKeySelection::LocalizedTextWithKeySelection(engine::ui::Label& label,
                                                             LocalizationSystem& localizationSystem,
                                                             std::string localizationKey, TextCase textCase,
                                                             bool changeFont, std::string defaultFont)
    : _label(label), _localizationSystem(localizationSystem), _textCase(textCase), _changeFont(changeFont),
      _localizationKey(std::move(localizationKey)), _defaultFont(std::move(defaultFont)),
      _font(_defaultFont) {}

void LocalizedTextWithKeySelection::SetLocalizationKey(std::string key) {
    _localizationKey = std::move(key);
    // If the system is not ready, storing the key is enough for an enabled label, as the callback
    // added in OnEnable reads it later.
    if (IsActiveAndEnabled() && _localizationSystem.Initialized()) {
        ApplyLocalization();
    }
}

void LocalizedTextWithKeySelection::OnEnable() {
    if (_localizationSystem.Initialized()) {
        // The language can change while the label is disabled and unsubscribed, hence the
        // comparison with the one last applied.
        if (!_isApplied || _lastLanguageApplied != _localizationSystem.CurrentLanguage().Value()) {
            ApplyLocalization();
        }
    } else {
        // Remembered so that OnDisable removes this callback only if it was added.
        _subscribed = true;
        _localizationSystem.onSystemInitialized().Add(ApplyLocalizationCallback());
    }
    _localizationSystem.CurrentLanguage().Subscribe(ApplyLocalizationCallback());
}

void LocalizedTextWithKeySelection::OnDisable() {
    if (_subscribed) {
        _subscribed = false;
        _localizationSystem.onSystemInitialized().Remove(ApplyLocalizationCallback());
    }
    _localizationSystem.CurrentLanguage().Unsubscribe(ApplyLocalizationCallback());
}

void LocalizedTextWithKeySelection::ApplyLocalization() {
    CheckFont();
    _lastLanguageApplied = _localizationSystem.CurrentLanguage().Value();
    std::string text = _localizationSystem.Localize(_localizationKey, _textCase);
    // Without a parameter the text is not formatted, so any placeholders stay visible.
    if (const std::optional<std::string> parameter = Parameter()) {
        text = LocalizationFormatter::Format(text, *parameter);
    }
    _label.SetText(std::move(text));
    _isApplied = true;
}

void LocalizedTextWithKeySelection::Reapply() {
    // Before the first application there is nothing to refresh, as ApplyLocalization will read the
    // current value anyway.
    if (_isApplied) {
        ApplyLocalization();
    }
}

void LocalizedTextWithKeySelection::CheckFont() {
    if (_changeFont) {
        _font = _localizationSystem.GetFont(_defaultFont);
    }
}
