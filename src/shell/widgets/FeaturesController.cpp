/*
 * Switches objects on or off by the state of the feature their entry names. A single handler is
 * subscribed to the features that are set, and it is also called directly on enable.
 */
#include "shell/widgets/FeaturesController.hpp"

#include "engine/SceneObject.hpp"
#include "framework/services/DynamicFeature.hpp"

FeaturesController::FeaturesController(std::vector<FeatureDetails> dynamicFeatures)
    : _dynamicFeatures(std::move(dynamicFeatures)) {}

void FeaturesController::OnEnable() {
    for (FeatureDetails& details : _dynamicFeatures) {
        if (details.dynamicFeature != nullptr) {
            details.dynamicFeature->Subscribe(engine::Bind<&FeaturesController::ApplyAll>(this));
        }
    }
    // Sets the objects before any notification arrives; entries without a feature have no
    // subscription and depend on a call like this one.
    ApplyAll();
}

void FeaturesController::OnDisable() {
    for (FeatureDetails& details : _dynamicFeatures) {
        if (details.dynamicFeature != nullptr) {
            details.dynamicFeature->Unsubscribe(engine::Bind<&FeaturesController::ApplyAll>(this));
        }
    }
}

// Every feature is worked out again on any change: a switch is cheap to read and a view
// rarely has more than a few.
void FeaturesController::ApplyAll() {
    for (FeatureDetails& details : _dynamicFeatures) {
        // A missing feature counts as disabled, so its shownWhenDisabled objects are the ones
        // activated.
        const bool enabled = details.dynamicFeature != nullptr && details.dynamicFeature->IsEnabled();
        for (engine::SceneObject* object : details.shownWhenEnabled) {
            // Object pointers are used untested, so neither list may hold null; only the feature
            // may be missing.
            object->SetActive(enabled);
        }
        // Handled after the first list, so an object in both ends up with !enabled.
        for (engine::SceneObject* object : details.shownWhenDisabled) {
            object->SetActive(!enabled);
        }
    }
}
