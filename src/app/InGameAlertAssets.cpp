/*
 * Turns on both of the alert's variables but gives storage only its record.
 */
#include "app/InGameAlertAssets.hpp"

#include "framework/storage/PersistedVariables.hpp"

namespace app {

void InGameAlertAssets::Register(PersistedVariables& variables) {
    data.OnEnable();
    isShowing.OnEnable();
    variables.Add(data);
}

} // namespace app
