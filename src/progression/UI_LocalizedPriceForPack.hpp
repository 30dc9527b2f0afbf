#pragma once

#include "shell/ui/UIBehaviour_Component.hpp"

#include <string>

class IAPSystem_Pack;
class LocalizationSystem;

namespace engine::ui {
class Label;
}

// What a pack would cost at full price, as the store writes it, in a format ("Regular
// price {0}"); empty while the store does not know the product.
class UI_LocalizedPriceForPack : public UIBehaviour_Component {
public:
    // The format is the text of `formatKey`; without localization, the key itself.
    UI_LocalizedPriceForPack(LocalizationSystem* localizationSystem, const IAPSystem_Pack& fullPricePack,
                             engine::ui::Label& text, std::string formatKey);

    void Activated() override;

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    LocalizationSystem* _localizationSystem;
    const IAPSystem_Pack& _fullPricePack;
    engine::ui::Label& _text;
    std::string _formatKey;
};
