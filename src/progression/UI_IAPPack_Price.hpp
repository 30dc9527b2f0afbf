#pragma once

#include "shell/uitools/ParentGetter.hpp"

class LocalizationSystem;
class UI_IAPPack;

namespace engine::ui {
class Label;
}

// The pack's price as the store shows it; empty while the store does not know it.
class UI_IAPPack_Price : public ParentGetter<UI_IAPPack> {
public:
    explicit UI_IAPPack_Price(engine::ui::Label& text) : _text(text) {}

    void Activated() override;
    void Deactivated() override;
    void Refresh();

private:
    engine::ui::Label& _text;
};
