#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

#include <string>

class LocalizationSystem;
class SimpleTimerWithOffset;

namespace engine::ui {
class Label;
}

// The time left of a running ad-free period ("No ads for 6d 23h"), redrawn every second
// and at once when the language changes, while its screen shows.
class UIText_NoAdsTimer : public UIBehaviour_Component {
public:
    // The key's text is a format whose one argument is the time left.
    UIText_NoAdsTimer(LocalizationSystem& localizationSystem, SimpleTimerWithOffset& noAdsTimer,
                      engine::ui::Label& text, std::string localizationKey);

    void Activated() override;
    void Deactivated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    void UpdateText();

    LocalizationSystem& _localizationSystem;
    SimpleTimerWithOffset& _noAdsTimer;
    engine::ui::Label& _text;
    std::string _localizationKey;
};
