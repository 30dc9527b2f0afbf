/*
 * Writes a timer's remaining time into a label, either as one part or as the whole span. Two
 * inputs meet here: the language callback caches the format strings, and the timer callback takes
 * a new time span and fills the cached format with it. OnEnable subscribes to both and also runs
 * both once, formats first, so the label is right before the first tick. OnDisable removes the
 * same two subscriptions.
 */
#include "shell/widgets/UI_DisplayTimerVariable.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/time/TimerWithOffsetVariable.hpp"
#include "shell/widgets/CountdownFormat.hpp"

#include <array>
#include <stdexcept>

namespace {
constexpr const char* kPartFormat = "{0:D2}";
// With 1 day, 2 hours, 3 minutes and 4 seconds left this gives "1:02:03:04"; the days are not
// padded.
constexpr const char* kEntireFormat = "{0}:{1:D2}:{2:D2}:{3:D2}";
} // namespace

UI_DisplayTimerVariable::UI_DisplayTimerVariable(Settings settings) : _settings(std::move(settings)) {}

void UI_DisplayTimerVariable::OnEnable() {
    if (_settings.localizationSystem != nullptr) {
        _settings.localizationSystem->CurrentLanguage().Subscribe(
            engine::Bind<&UI_DisplayTimerVariable::OnLanguageChanged>(this));
    }
    // Must run before the first OnTimerUpdate, which would otherwise format with strings that are
    // still empty or belong to an earlier language.
    OnLanguageChanged();
    if (_settings.timer != nullptr) {
        _settings.timer->OnUpdate().Add(engine::Bind<&UI_DisplayTimerVariable::OnTimerUpdate>(this));
    }
    OnTimerUpdate();
}

void UI_DisplayTimerVariable::OnDisable() {
    if (_settings.localizationSystem != nullptr) {
        _settings.localizationSystem->CurrentLanguage().Unsubscribe(
            engine::Bind<&UI_DisplayTimerVariable::OnLanguageChanged>(this));
    }
    if (_settings.timer != nullptr) {
        _settings.timer->OnUpdate().Remove(engine::Bind<&UI_DisplayTimerVariable::OnTimerUpdate>(this));
    }
}

// Refreshes the cached formats but not the label, so the new wording appears when OnTimerUpdate
// next runs.
void UI_DisplayTimerVariable::OnLanguageChanged() {
    switch (_settings.localizeOptions) {
    case LocalizeOptions::Localized: {
        LocalizationSystem* localization = _settings.localizationSystem;
        const auto localize = [&](const std::string& key) {
            // Without a localization system the key itself serves as the format string.
            return localization != nullptr ? localization->Localize(key, _settings.textCase) : key;
        };
        _localizedDays = localize(_settings.daysLocalizationKey);
        _localizedHours = localize(_settings.hoursLocalizationKey);
        _localizedMinutes = localize(_settings.minutesLocalizationKey);
        _localizedSeconds = localize(_settings.secondsLocalizationKey);
        _localizedEntireTime = localize(_settings.entireTimeLocalizedKey);
        return;
    }
    case LocalizeOptions::NotLocalized:
        _localizedDays = _localizedHours = _localizedMinutes = _localizedSeconds = kPartFormat;
        _localizedEntireTime = kEntireFormat;
        return;
    }
    // Reached just when the option holds a number outside the enumeration, since both named cases
    // return.
    throw std::invalid_argument("UI_DisplayTimerVariable: unknown localize option " +
                                std::to_string(static_cast<int>(_settings.localizeOptions)));
}

void UI_DisplayTimerVariable::OnTimerUpdate() {
    // With no timer the default time span stands in, so the text is still written.
    _timeSpan = _settings.timer != nullptr ? _settings.timer->GetRemainingTime() : platform::TimeSpan{};
    // Set before the label check, so TimerExpired stays current even when there is no label to
    // write to.
    _timerExpired = _timeSpan.TotalSeconds() <= 0;
    if (_settings.text == nullptr) {
        return;
    }
    // The single-part cases go through the virtual getters, so a derived class can change their
    // text. EntireTime reads the parts directly and ignores such overrides.
    switch (_settings.formatMethod) {
    case FormatMethod::Seconds:
        _settings.text->SetText(GetSeconds());
        return;
    case FormatMethod::Minutes:
        _settings.text->SetText(GetMinutes());
        return;
    case FormatMethod::Hours:
        _settings.text->SetText(GetHours());
        return;
    case FormatMethod::Days:
        _settings.text->SetText(GetDays());
        return;
    case FormatMethod::EntireTime: {
        const CountdownParts parts = CountdownParts::Of(_timeSpan);
        const std::array<int, 4> values{parts.days, parts.hours, parts.minutes, parts.seconds};
        _settings.text->SetText(FormatCountdown(_localizedEntireTime, values));
        return;
    }
    }
}

// Returns the seconds part of the span, not its total: with 2 minutes 5 seconds left the built-in
// format gives "05". The three getters below work the same way on their own parts.
std::string UI_DisplayTimerVariable::GetSeconds() {
    return Formatted(_localizedSeconds, CountdownParts::Of(_timeSpan).seconds);
}

std::string UI_DisplayTimerVariable::GetMinutes() {
    return Formatted(_localizedMinutes, CountdownParts::Of(_timeSpan).minutes);
}

std::string UI_DisplayTimerVariable::GetHours() {
    return Formatted(_localizedHours, CountdownParts::Of(_timeSpan).hours);
}

std::string UI_DisplayTimerVariable::GetDays() {
    return Formatted(_localizedDays, CountdownParts::Of(_timeSpan).days);
}

std::string UI_DisplayTimerVariable::Formatted(const std::string& format, int value) const {
    const std::array<int, 1> values{value};
    return FormatCountdown(format, values);
}

// Shared by the public key setters. Setting an equal key returns early, so UpdateText runs just
// for a real change.
void UI_DisplayTimerVariable::SetKey(std::string& field, std::string key) {
    if (field == key) {
        return;
    }
    field = std::move(key);
    UpdateText();
}
