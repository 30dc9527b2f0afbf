/*
 * Writes the pack's localized name to the label on activation and again when the current language
 * changes, as the language subscription calls the same Refresh. The subscription is held only
 * between Activated and Deactivated.
 */
#include "progression/UI_IAPPack_Name.hpp"

#include "engine/ui/Label.hpp"
#include "framework/localization/LocalizationSystem.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "progression/IAPSystem_Pack.hpp"
#include "progression/UI_IAPPack.hpp"

#include <string>

void UI_IAPPack_Name::Activated() {
    ParentGetter::Activated();
    _localizationSystem.CurrentLanguage().Subscribe(engine::Bind<&UI_IAPPack_Name::Refresh>(this));
    Refresh();
}

void UI_IAPPack_Name::Deactivated() {
    ParentGetter::Deactivated();
    _localizationSystem.CurrentLanguage().Unsubscribe(engine::Bind<&UI_IAPPack_Name::Refresh>(this));
}

void UI_IAPPack_Name::Refresh() {
    UI_IAPPack* view = Parent();
    if (view == nullptr) {
        return;
    }
    const IAPSystem_Pack& pack = view->Pack();
    if (pack.Locale().find("iap_coins_nr") != std::string::npos) {
        // A pack without rewards fills the format with 0, which also keeps front() off an empty
        // list.
        const int amount = pack.Rewards().empty() ? 0 : pack.Rewards().front().amount;
        _text.SetText(_localizationSystem.Localize(pack.Locale(), TextCase::AsIs, {FormatValue(amount)}));
        return;
    }
    _text.SetText(_localizationSystem.Localize(pack.Locale()));
}
