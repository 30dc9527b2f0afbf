#pragma once

#include "engine/Component.hpp"
#include "framework/resources/CollectItemResourceEvent.hpp"

#include <functional>
#include <memory>

class AnimatedAward;
class ItemResource;
class ResourceParticlesProgress;

namespace engine::ui {
class Label;
}

enum class DisplayMode : int { AmountFirst = 0, IconFirst = 1 };

// One currency's counter on the collector panel: it shows the balance beside the item's
// icon tag and counts it up as the particles of a reward arrive.
class AnimatedResourceCollector : public engine::Component {
public:
    using StepCallback = std::function<void(bool completed, float progress)>;
    static constexpr float kBurstDelay = 0.1f;

    struct SceneReferences {
        ItemResource* itemResource = nullptr;
        ResourceParticlesProgress* resourceParticlesProgress = nullptr;
        engine::ui::Label* text = nullptr;
        DisplayMode displayMode = DisplayMode::AmountFirst;
    };

    explicit AnimatedResourceCollector(SceneReferences references) : _references(references) {}

    // Flies the reward of `details` in; `onProgressChanged` hears every step, the balance
    // having been written before each.
    void PlayAnimation(const CollectItemResourceDetails& details, StepCallback onProgressChanged);

    ItemResource* Item() const { return _references.itemResource; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Refresh();

    SceneReferences _references;
};
