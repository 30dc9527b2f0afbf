#pragma once

#include "shell/uitools/ParentGetter.hpp"

class LocalizationSystem;
class UI_IAPPack;

namespace engine::ui {
class Label;
}

// The text of the pack's name key in the current language; a key containing "iap_coins_nr"
// is a format filled with the first reward's amount.
class UI_IAPPack_Name : public ParentGetter<UI_IAPPack> {
public:
    UI_IAPPack_Name(LocalizationSystem& localizationSystem, engine::ui::Label& text)
        : _localizationSystem(localizationSystem), _text(text) {}

    void Activated() override;
    void Deactivated() override;
    void Refresh();

private:
    LocalizationSystem& _localizationSystem;
    engine::ui::Label& _text;
};
