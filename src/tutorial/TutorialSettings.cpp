/*
 * Loads the tutorial's script from a designer table, lists the fields of its JSON records and
 * checks that each step has a way to end.
 */
#include "tutorial/TutorialSettings.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

#include <algorithm>
#include <cmath>

bool TutorialSettings::CanComplete() const {
    // An empty list passes, as all_of is true when there is nothing to test.
    return std::ranges::all_of(Steps, [](const TutorialStep& step) {
        switch (step.ContinueTrigger) {
        case TutorialContinueTrigger::WaitForUserInput:
            return step.Blocks.size() >= 2;
        case TutorialContinueTrigger::WaitTimeAmount:
            // isfinite turns away NaN and infinity; a wait of 0 is accepted.
            return std::isfinite(step.TimeOnScreen) && step.TimeOnScreen >= 0;
        }
        // Reached by a trigger value outside the enum, such as 2, which matches no case.
        return false;
    });
}

std::optional<TutorialSettings> TutorialSettings::Load(const engine::Resources& resources) {
    return LoadDesignerTable<TutorialSettings>(resources, kResourceName, "TutorialSettings");
}

TALLYWORKS_JSON_RECORD_DEFINE(TutorialBlockInfo, Row, Column, PowerOfTwo)
TALLYWORKS_JSON_RECORD_DEFINE(HandAnimationSettings, ShowHandAnimation, InitialDelay, LoopDelay)
TALLYWORKS_JSON_RECORD_DEFINE(TutorialStep, Title, SubTitle, TitleYPosition, SubTitleYPosition,
                              HandAnimationSettings, ContinueTrigger, BoardRows, BoardColumns, TimeOnScreen,
                              Blocks)
TALLYWORKS_JSON_RECORD_DEFINE(TutorialSettings, TutorialId, Steps)
