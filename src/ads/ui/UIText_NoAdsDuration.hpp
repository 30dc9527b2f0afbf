#pragma once

#include "framework/localization/TextCase.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <functional>
#include <optional>
#include <string>

class LocalizationSystem;

namespace engine::ui {
class Label;
}

// How long a no-ads pack keeps ads away, in the largest whole unit ("1 week", "3 months",
// "Forever"), drawn each time its screen shows.
class UIText_NoAdsDuration : public UIBehaviour_Component {
public:
    // More days than this is for good.
    static constexpr int kForeverAfterDays = 9998;

    // `packDaysNoAds` gives the days of the pack the label sits in, nothing when that is no
    // no-ads pack.
    UIText_NoAdsDuration(LocalizationSystem& localizationSystem, engine::ui::Label& text,
                         std::function<std::optional<int>()> packDaysNoAds,
                         TextCase textCase = TextCase::Capitalized, std::string format = {});

    void Activated() override;
    void UpdateView();

    // The label's text for `days`; nothing for 0 days, which keeps the label as designed.
    static std::optional<std::string> DurationText(LocalizationSystem& localizationSystem, int days,
                                                   TextCase textCase, const std::string& format);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    LocalizationSystem& _localizationSystem;
    engine::ui::Label& _text;
    std::function<std::optional<int>()> _packDaysNoAds;
    TextCase _textCase;
    std::string _format;
};
