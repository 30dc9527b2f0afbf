#pragma once

#include "shell/uitools/ParentGetter.hpp"

#include <string>

class IAPSystem_Pack;
class UI_IAPPack;

namespace engine::ui {
class Label;
}

// The discount of its pack view's pack against the undiscounted product, in whole percent
// ("70"), placed in a format when one is given ("-{0}%"); the ribbon shows only for a
// discount above 0. While the store knows no full price there is no discount to show.
class UIText_CalculateStarterPackDiscount : public ParentGetter<UI_IAPPack> {
public:
    UIText_CalculateStarterPackDiscount(const IAPSystem_Pack& fullPricePack, engine::ui::Label& text,
                                        engine::SceneObject* ribbonContainer, std::string format);

    void Activated() override;

    // The integer part of clamp(1 - cost / full cost, 0, 1) x 100; 0 without a full cost.
    static int DiscountPercent(double cost, double fullCost);

private:
    const IAPSystem_Pack& _fullPricePack;
    engine::ui::Label& _text;
    engine::SceneObject* _ribbonContainer;
    std::string _format;
};
