#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "progression/PowerUpPriceVariable.hpp"

// A price table as remote configuration gives it, {"PriceList":[{"BlockValue","Price"}]},
// under the variable's own key. An empty table is taken: the buttons then ask 999.
class PowerUpPriceVariable_Configurable : public Variable_Configurable<PowerUpPriceVariable> {
public:
    using Variable_Configurable::Variable_Configurable;
};
