#pragma once

#include "engine/Component.hpp"

#include <vector>

class DynamicFeature;

namespace engine {
class SceneObject;
}

// Objects shown or hidden by remote feature switches, following every later change of
// the switches while enabled.
class FeaturesController : public engine::Component {
public:
    struct FeatureDetails {
        DynamicFeature* dynamicFeature = nullptr;
        std::vector<engine::SceneObject*> shownWhenEnabled;
        std::vector<engine::SceneObject*> shownWhenDisabled;
    };

    explicit FeaturesController(std::vector<FeatureDetails> dynamicFeatures);

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void ApplyAll();

    std::vector<FeatureDetails> _dynamicFeatures;
};
