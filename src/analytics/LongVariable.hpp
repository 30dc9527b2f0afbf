#pragma once

#include "framework/serializers/ValueSerializers.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <cstdint>

namespace Kestrion::Tallyworks::Analytics {

// A persisted 64-bit integer in the same decimal text as IntVariable, so a value an int
// variable stored under the same key reads back unchanged. For Unix-second timestamps,
// which leave the 32-bit range in 2038.
class LongVariable : public ReactiveVariable_CustomSerialized<std::int64_t, CustomSerializer_Long> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::Analytics
