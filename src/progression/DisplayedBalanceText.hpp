#pragma once

#include "engine/Component.hpp"

class DisplayedBalances;
class Resource;

namespace engine::ui {
class Label;
}

// A balance counter: the balance less what a reward flying in still holds back.
class DisplayedBalanceText : public engine::Component {
public:
    DisplayedBalanceText(Resource& resource, DisplayedBalances& displayedBalances, engine::ui::Label& text);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Refresh();

    // The resource tells its listeners inside each write, so the counter never lags.
    Resource& _resource;
    DisplayedBalances& _displayedBalances;
    engine::ui::Label& _text;
};
