/*
 * Pairs the subscription with enabling and disabling; both build the same binding, so that Remove
 * can match what Add registered.
 */
#include "shell/uitools/SafeAreaBehaviour.hpp"

#include "shell/SafeAreaSystem.hpp"

void SafeAreaBehaviour::OnEnable() {
    safeAreaSystem.onSafeAreaChanged().Add(engine::Bind<&SafeAreaBehaviour::Fit>(this));
    if (safeAreaSystem.Initialized()) {
        Fit();
    }
}

void SafeAreaBehaviour::OnDisable() {
    safeAreaSystem.onSafeAreaChanged().Remove(engine::Bind<&SafeAreaBehaviour::Fit>(this));
}
