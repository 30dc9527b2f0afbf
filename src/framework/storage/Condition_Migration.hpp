#pragma once

#include "framework/conditions/Condition.hpp"

#include <string_view>

namespace platform {
class IPreferenceStore;
}

// Holds while the plain store still has what an older app version always wrote.
class Condition_Migration : public Condition {
public:
    static constexpr std::string_view kCoinsKey = "Coins";
    static constexpr std::string_view kNumTimesOpenedKey = "NumTimesOpened";

    explicit Condition_Migration(const platform::IPreferenceStore& legacyStore) : _legacyStore(legacyStore) {}

    bool IsValid() override;

private:
    const platform::IPreferenceStore& _legacyStore;
};
