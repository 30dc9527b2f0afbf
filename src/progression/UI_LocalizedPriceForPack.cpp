/*
 * Puts the full-price pack's price into a format and writes it to the label at each activation.
 * Nothing here listens for changes, so a new language or price shows only at the next activation.
 */
#include "progression/UI_LocalizedPriceForPack.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "progression/IAPSystem_Pack.hpp"

UI_LocalizedPriceForPack::UI_LocalizedPriceForPack(LocalizationSystem* localizationSystem,
                                                   const IAPSystem_Pack& fullPricePack,
                                                   engine::ui::Label& text, std::string formatKey)
    : _localizationSystem(localizationSystem), _fullPricePack(fullPricePack), _text(text),
      _formatKey(std::move(formatKey)) {}

void UI_LocalizedPriceForPack::Activated() {
    UIBehaviour_Component::Activated();
    const std::string price = _fullPricePack.LocalizedPriceString();
    const std::string format =
        _localizationSystem != nullptr ? _localizationSystem->Localize(_formatKey) : _formatKey;
    // An unknown price blanks the whole label, so the words of the format never stand without a
    // price.
    _text.SetText(price.empty() ? std::string() : LocalizationFormatter::Format(format, price));
}
