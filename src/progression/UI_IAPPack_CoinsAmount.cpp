/*
 * Writes the amount of the pack's first reward to the label at each activation.
 */
#include "progression/UI_IAPPack_CoinsAmount.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "platform/InvariantFormat.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/UI_IAPPack.hpp"

void UI_IAPPack_CoinsAmount::Activated() {
    ParentGetter::Activated();

    Refresh();
}

void UI_IAPPack_CoinsAmount::Deactivated() {
    ParentGetter::Deactivated();
}

void UI_IAPPack_CoinsAmount::Refresh() {
    UI_IAPPack* view = Parent();
    // Without a view or a reward the label keeps the text it had; the check also keeps front() off
    // an empty list.
    if (view != nullptr && !view->Pack().Rewards().empty()) {
        _text.SetText(platform::FormatN(view->Pack().Rewards().front().amount, 0));
    }
}
