/*
 * Declares a widget that fills a label from the pack view above it; the label is held by
 * reference, so it must outlive the widget.
 */
#pragma once

#include "shell/uitools/ParentGetter.hpp"

class LocalizationSystem;
class UI_IAPPack;

namespace engine::ui {
class Label;
}

// The amount of the pack's first reward.
class UI_IAPPack_CoinsAmount : public ParentGetter<UI_IAPPack> {
public:
    explicit UI_IAPPack_CoinsAmount(engine::ui::Label& text) : _text(text) {}

    void Activated() override;
    void Deactivated() override;
    void Refresh();

private:
    engine::ui::Label& _text;
};
