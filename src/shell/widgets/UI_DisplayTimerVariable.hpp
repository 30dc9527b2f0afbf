#pragma once

#include "engine/Component.hpp"
#include "framework/localization/TextCase.hpp"
#include "platform/TimeSpan.hpp"

#include <string>

class LocalizationSystem;
class TimerWithOffsetVariable;

namespace engine::ui {
class Label;
}

// Which part of the time left a countdown shows.
enum class FormatMethod { Seconds = 0, Minutes = 1, Hours = 2, Days = 3, EntireTime = 4 };
// Whether the countdown's formats come from the text tables or are the built-in digits.
enum class LocalizeOptions { NotLocalized = 0, Localized = 1 };

// A countdown text: the time left of a timer, redrawn at every tick and, with localized
// formats, at once when the language changes. A timer that has run out shows zeros.
class UI_DisplayTimerVariable : public engine::Component {
public:
    struct Settings {
        LocalizationSystem* localizationSystem = nullptr;
        TimerWithOffsetVariable* timer = nullptr;
        engine::ui::Label* text = nullptr;
        FormatMethod formatMethod = FormatMethod::EntireTime;
        LocalizeOptions localizeOptions = LocalizeOptions::NotLocalized;
        TextCase textCase = TextCase::AsIs;
        std::string entireTimeLocalizedKey;
        std::string daysLocalizationKey;
        std::string hoursLocalizationKey;
        std::string minutesLocalizationKey;
        std::string secondsLocalizationKey;
    };

    explicit UI_DisplayTimerVariable(Settings settings);

    const std::string& DaysLocalizationKey() const { return _settings.daysLocalizationKey; }
    void SetDaysLocalizationKey(std::string key) { SetKey(_settings.daysLocalizationKey, std::move(key)); }
    const std::string& HoursLocalizationKey() const { return _settings.hoursLocalizationKey; }
    void SetHoursLocalizationKey(std::string key) { SetKey(_settings.hoursLocalizationKey, std::move(key)); }
    const std::string& MinutesLocalizationKey() const { return _settings.minutesLocalizationKey; }
    void SetMinutesLocalizationKey(std::string key) {
        SetKey(_settings.minutesLocalizationKey, std::move(key));
    }
    const std::string& SecondsLocalizationKey() const { return _settings.secondsLocalizationKey; }
    void SetSecondsLocalizationKey(std::string key) {
        SetKey(_settings.secondsLocalizationKey, std::move(key));
    }
    const std::string& EntireLocalizationKey() const { return _settings.entireTimeLocalizedKey; }
    void SetEntireLocalizationKey(std::string key) {
        SetKey(_settings.entireTimeLocalizedKey, std::move(key));
    }

    bool TimerExpired() const { return _timerExpired; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    virtual void OnTimerUpdate();
    virtual std::string GetSeconds();
    virtual std::string GetMinutes();
    virtual std::string GetHours();
    virtual std::string GetDays();
    // Throws std::invalid_argument for a localize option outside the enumeration.
    virtual void OnLanguageChanged();
    // Derived texts redraw when a key changes; this one redraws at the next tick.
    virtual void UpdateText() {}

private:
    void SetKey(std::string& field, std::string key);
    std::string Formatted(const std::string& format, int value) const;

    Settings _settings;
    platform::TimeSpan _timeSpan;
    std::string _localizedDays;
    std::string _localizedHours;
    std::string _localizedMinutes;
    std::string _localizedSeconds;
    std::string _localizedEntireTime;
    bool _timerExpired = false;
};
