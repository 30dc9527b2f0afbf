/*
 * Keeps a label in step with a resource's display value and plays the award of a new amount. While
 * enabled it listens for display changes and redraws on each; PlayAnimation creates an award and
 * lets the steps of the particle burst drive it.
 */
#include "progression/AnimatedResourceCollector.hpp"

#include "engine/ui/Label.hpp"
#include "framework/resources/AnimatedAward.hpp"
#include "framework/resources/ItemResource.hpp"
#include "framework/resources/Resource.hpp"
#include "progression/ResourceParticlesProgress.hpp"

#include <string>

namespace {

Resource* VariableOf(const ItemResource* item) {
    return item != nullptr ? item->variable : nullptr;
}

} // namespace

void AnimatedResourceCollector::OnEnable() {
    if (Resource* resource = VariableOf(_references.itemResource)) {
        resource->OnDisplayValueChanged().Add(engine::Bind<&AnimatedResourceCollector::Refresh>(this));
    }
    // Changes made while the component was disabled were not heard, so the label is brought up to
    // date here.
    Refresh();
}

void AnimatedResourceCollector::OnDisable() {
    if (Resource* resource = VariableOf(_references.itemResource)) {
        resource->OnDisplayValueChanged().Remove(engine::Bind<&AnimatedResourceCollector::Refresh>(this));
    }
}

void AnimatedResourceCollector::Refresh() {
    Resource* resource = VariableOf(_references.itemResource);
    if (_references.text == nullptr || resource == nullptr) {
        return;
    }
    const std::string& icon = _references.itemResource->itemIconTMP;
    const std::string amount = resource->DisplayValue();
    // Without an icon the amount stands alone, with no stray space; otherwise "120" with an icon
    // tag "X" reads "120 X" or "X 120".
    if (icon.empty()) {
        _references.text->SetText(amount);
    } else if (_references.displayMode == DisplayMode::AmountFirst) {
        _references.text->SetText(amount + " " + icon);
    } else {
        _references.text->SetText(icon + " " + amount);
    }
}

void AnimatedResourceCollector::PlayAnimation(const CollectItemResourceDetails& details,
                                              StepCallback onProgressChanged) {
    Resource* resource = VariableOf(_references.itemResource);
    if (resource == nullptr) {
        return;
    }
    // Shared because the step callback is copied into the delayed call and must keep the award
    // alive after this method returns.
    auto award = std::make_shared<AnimatedAward>(*resource, details.AmountToReward, details.EventSource);
    StepCallback onStep = [award, onProgressChanged](bool completed, float progress) {
        // The last step calls Complete instead of Step, whatever progress comes with it.
        if (completed) {
            award->Complete();
        } else {
            award->Step(progress);
        }
        if (onProgressChanged) {
            onProgressChanged(completed, progress);
        }
    };
    ResourceParticlesProgress* burst = _references.resourceParticlesProgress;
    const engine::Vector3 from = details.ParticleEmitPosition;
    const int particles = award->Amount();
    // The lambda holds copies, as `details` is a reference that may be gone when the delay ends.
    Invoke(
        [burst, from, particles, onStep] {
            if (burst != nullptr) {
                burst->StartAnimation(from, particles, onStep);
            } else {
                // With no burst to report steps, one completed step finishes the award and tells
                // the listener.
                onStep(true, 1.0f);
            }
        },
        kBurstDelay);
}
