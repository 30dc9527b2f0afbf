/*
 * Looks for two legacy keys; either one alone is enough.
 */
#include "framework/storage/Condition_Migration.hpp"

#include "platform/PreferenceStore.hpp"

bool Condition_Migration::IsValid() {
    return _legacyStore.HasKey(kCoinsKey) || _legacyStore.HasKey(kNumTimesOpenedKey);
}
