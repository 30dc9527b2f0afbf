#include "tutorial/TutorialSettings.hpp"

#include "framework/serializers/DesignerTable.hpp"

#include <algorithm>
#include <cmath>

bool TutorialSettings::CanComplete() const {
    return std::ranges::all_of(Steps, [](const TutorialStep& step) {
        switch (step.ContinueTrigger) {
        case TutorialContinueTrigger::WaitForUserInput:
            return step.Blocks.size() >= 2;
        case TutorialContinueTrigger::WaitTimeAmount:
            return std::isfinite(step.TimeOnScreen) && step.TimeOnScreen >= 0;
        }
        return false;
    });
}

std::optional<TutorialSettings> TutorialSettings::Load(const engine::Resources& resources) {
    return LoadDesignerTable<TutorialSettings>(resources, kResourceName, "TutorialSettings");
}
