#pragma once

#include "platform/DateTime.hpp"
#include "shell/ui/UIBehaviour_Component.hpp"

#include <optional>

class LocalizationSystem;
class StarterPackHandler;
class UI_StarterPackHandler;
class UISystem;

namespace engine::ui {
class Label;
}

// The time left of the starter pack's window ("1d 23h 59m"), redrawn every frame while its
// screen shows. When the window has ended the shop's panel takes its new state; an offer
// without a time limit shows no time and never ends.
class UI_StarterPackCountdownText : public UIBehaviour_Component {
public:
    UI_StarterPackCountdownText(LocalizationSystem* localizationSystem,
                                StarterPackHandler& starterPackHandler, engine::ui::Label& countdownText,
                                UI_StarterPackHandler* panel);

    void Activated() override;

protected:
    void LateUpdate() override;
    unsigned Updates() const override { return kLateUpdate; }

    virtual void OnCountdownTimeHasElapsed();

private:
    LocalizationSystem* _localizationSystem;
    StarterPackHandler& _starterPackHandler;
    engine::ui::Label& _countdownText;
    UI_StarterPackHandler* _panel;
    // The end already answered: a window is answered once, a window opened after it again.
    std::optional<platform::DateTime> _elapsedEnd;
};

// The popup's countdown: a window that ends while the popup shows closes the popup.
class UI_StarterPackPopupCountdownText : public UI_StarterPackCountdownText {
public:
    UI_StarterPackPopupCountdownText(LocalizationSystem* localizationSystem,
                                     StarterPackHandler& starterPackHandler, engine::ui::Label& countdownText,
                                     UISystem& uiSystem);

protected:
    void OnCountdownTimeHasElapsed() override;

private:
    UISystem& _uiSystem;
};
