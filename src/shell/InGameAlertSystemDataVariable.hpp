#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"
#include "shell/InGameAlertSystemData.hpp"

#include <optional>

// The alert's record, kept as compact JSON; absent until one arrives.
class InGameAlertSystemDataVariable
    : public ReactiveVariable_CustomSerialized<std::optional<InGameAlertSystemData>,
                                               CustomSerializer_JSONRecord<InGameAlertSystemData>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

// The record as remote configuration sends it, under the variable's own key, taken again
// at every fetch.
using InGameAlertDataVariable_Configurable = Variable_Configurable<InGameAlertSystemDataVariable>;
