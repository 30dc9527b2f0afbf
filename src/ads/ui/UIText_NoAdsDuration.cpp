/*
 * Writes a pack's ad-free days into a label as a count and a localized unit. Activated calls
 * UpdateView, which asks the callback for the days and leaves the label alone when it gets none.
 * DurationText turns the number into text and relies on Split to choose the unit.
 */
#include "ads/ui/UIText_NoAdsDuration.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"

#include <string_view>

namespace {

constexpr int kDaysPerYear = 365;
constexpr int kDaysPerMonth = 30;
constexpr int kDaysPerWeek = 7;

struct CountAndUnit {
    int count;
    std::string_view unit;
};

// Picks the first unit that divides the days exactly, tried as year, month, week, then day. So 365
// gives 1 year, 360 gives 12 months, 14 gives 2 weeks and 45 stays 45 days. Zero divides by
// everything and must be kept out by the caller.
CountAndUnit Split(int days) {
    if (days % kDaysPerYear == 0) {
        return {days / kDaysPerYear, days < 2 * kDaysPerYear ? "year" : "years"};
    }
    if (days % kDaysPerMonth == 0) {
        return {days / kDaysPerMonth, days < 2 * kDaysPerMonth ? "month" : "months"};
    }
    if (days % kDaysPerWeek != 0) {
        return {days, days == 1 ? "day" : "days"};
    }
    return {days / kDaysPerWeek, days < 2 * kDaysPerWeek ? "week" : "weeks"};
}

} // namespace

UIText_NoAdsDuration::UIText_NoAdsDuration(LocalizationSystem& localizationSystem, engine::ui::Label& text,
                                           std::function<std::optional<int>()> packDaysNoAds,
                                           TextCase textCase, std::string format)
    : _localizationSystem(localizationSystem), _text(text), _packDaysNoAds(std::move(packDaysNoAds)),
      _textCase(textCase), _format(format.empty() ? "{0}" : std::move(format)) {}

void UIText_NoAdsDuration::Activated() {
    UIBehaviour_Component::Activated();
    UpdateView();
}

void UIText_NoAdsDuration::UpdateView() {
    const std::optional<int> days = _packDaysNoAds ? _packDaysNoAds() : std::nullopt;
    if (!days) {
        return;
    }
    if (std::optional<std::string> text = DurationText(_localizationSystem, *days, _textCase, _format)) {
        _text.SetText(std::move(*text));
    }
}

std::optional<std::string> UIText_NoAdsDuration::DurationText(LocalizationSystem& localizationSystem,
                                                              int days, TextCase textCase,
                                                              const std::string& format) {
    if (days == 0) {
        return std::nullopt;
    }
    // 9998 days still goes through Split and reads as 9998 days; from 9999 on the text is the
    // localized word alone, without the format.
    if (days > kForeverAfterDays) {
        return localizationSystem.Localize("forever");
    }
    const CountAndUnit split = Split(days);
    const std::string countAndUnit =
        std::to_string(split.count) + " " + localizationSystem.Localize(split.unit, textCase);
    return LocalizationFormatter::Format(format, countAndUnit);
}
