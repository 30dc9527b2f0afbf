#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/variables/DictionaryVariable_Generic.hpp"

#include <string>

namespace Kestrion::Tallyworks::Analytics {

// The attribution ids of block unlocks by power, from remote configuration under the
// variable's key (a JSON object of power to id).
class BlockUnlockedAdjustIds_Configurable
    : public Variable_Configurable<DictionaryVariable_Generic<int, std::string>> {
public:
    using Variable_Configurable::Variable_Configurable;
};

} // namespace Kestrion::Tallyworks::Analytics
