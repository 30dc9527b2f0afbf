/*
 * Works out how much cheaper the parent view's pack is than the full-price pack, writes the
 * percentage to the label and switches the ribbon. Both costs are read once per activation, so a
 * price that changes later shows only at the next one.
 */
#include "progression/UIText_CalculateStarterPackDiscount.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationFormatter.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/UI_IAPPack.hpp"

#include <algorithm>
#include <cmath>

namespace {
// Store prices are decimals; a quotient such as 1 - 0.43 lands a hair under 0.57 in binary,
// which must still read as 57.
constexpr double kDecimalSlack = 1e-9;
} // namespace

UIText_CalculateStarterPackDiscount::UIText_CalculateStarterPackDiscount(const IAPSystem_Pack& fullPricePack,
                                                                         engine::ui::Label& text,
                                                                         engine::SceneObject* ribbonContainer,
                                                                         std::string format)
    : _fullPricePack(fullPricePack), _text(text), _ribbonContainer(ribbonContainer),
      _format(std::move(format)) {}

int UIText_CalculateStarterPackDiscount::DiscountPercent(double cost, double fullCost) {
    // The negated comparison also turns away NaN, which a test for `fullCost <= 0` would let
    // through to the division.
    if (!(fullCost > 0)) {
        return 0;
    }
    // A pack dearer than the full price gives 0 here, not a negative discount.
    const double share = std::clamp(1.0 - cost / fullCost, 0.0, 1.0);
    // A cost of 2.99 against 9.99 gives a share of about 0.7007, which is cut to 70, never rounded
    // up to a better offer.
    return static_cast<int>(std::floor(share * 100 + kDecimalSlack));
}

void UIText_CalculateStarterPackDiscount::Activated() {
    ParentGetter::Activated();
    UI_IAPPack* view = Parent();
    if (view == nullptr) {
        return;
    }
    const int percent = DiscountPercent(view->Pack().Cost(), _fullPricePack.Cost());
    if (_ribbonContainer != nullptr) {
        _ribbonContainer->SetActive(percent > 0);
    }
    _text.SetText(_format.empty() ? std::to_string(percent)
                                  : LocalizationFormatter::Format(_format, percent));
}
