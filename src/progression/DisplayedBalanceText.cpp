/*
 * Keeps a label equal to the shown balance by listening to both the resource and the held-back
 * amounts, since either can change the number alone.
 */
#include "progression/DisplayedBalanceText.hpp"

#include "engine/ui/Label.hpp"
#include "framework/resources/Resource.hpp"
#include "progression/DisplayedBalances.hpp"

#include <string>

DisplayedBalanceText::DisplayedBalanceText(Resource& resource, DisplayedBalances& displayedBalances,
                                           engine::ui::Label& text)
    : _resource(resource), _displayedBalances(displayedBalances), _text(text) {}

void DisplayedBalanceText::OnEnable() {
    _resource.Subscribe(engine::Bind<&DisplayedBalanceText::Refresh>(this));
    _displayedBalances.Subscribe(engine::Bind<&DisplayedBalanceText::Refresh>(this));
    // Changes made while disabled were not heard, so the text is brought up to date here.
    Refresh();
}

void DisplayedBalanceText::OnDisable() {
    _resource.Unsubscribe(engine::Bind<&DisplayedBalanceText::Refresh>(this));
    _displayedBalances.Unsubscribe(engine::Bind<&DisplayedBalanceText::Refresh>(this));
}

void DisplayedBalanceText::Refresh() {
    _text.SetText(std::to_string(_displayedBalances.Shown(_resource)));
}
