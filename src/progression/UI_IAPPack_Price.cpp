/*
 * Copies the pack's price string to the label at each activation; a price that becomes known later
 * appears only when Refresh runs again.
 */
#include "progression/UI_IAPPack_Price.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/UI_IAPPack.hpp"

void UI_IAPPack_Price::Activated() {
    ParentGetter::Activated();

    Refresh();
}

void UI_IAPPack_Price::Deactivated() {
    ParentGetter::Deactivated();
}

void UI_IAPPack_Price::Refresh() {
    // Without a parent view the label keeps its text.
    if (UI_IAPPack* view = Parent()) {
        _text.SetText(view->Pack().LocalizedPriceString());
    }
}
