#pragma once

#include "framework/remoteconfig/Variable_Configurable.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

// One block a tutorial step places.
struct TutorialBlockInfo {
    int Row = 0;
    int Column = 0;
    int PowerOfTwo = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(TutorialBlockInfo)

struct HandAnimationSettings {
    bool ShowHandAnimation = false;
    // Seconds before the first loop, and between loops.
    float InitialDelay = 0;
    float LoopDelay = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(HandAnimationSettings)

enum class TutorialContinueTrigger { WaitForUserInput = 0, WaitTimeAmount = 1 };

struct TutorialStep {
    // Localization keys; an empty key shows nothing.
    std::string Title;
    std::string SubTitle;
    // Where the texts sit when the step has no blocks.
    float TitleYPosition = 0;
    float SubTitleYPosition = 0;
    ::HandAnimationSettings HandAnimationSettings;
    TutorialContinueTrigger ContinueTrigger = TutorialContinueTrigger::WaitForUserInput;
    // The size of the tutorial area; negative: the normal board.
    int BoardRows = -1;
    int BoardColumns = -1;
    // Seconds the step stays up when it waits for time.
    float TimeOnScreen = 0;
    std::vector<TutorialBlockInfo> Blocks;
};
TALLYWORKS_JSON_RECORD_DECLARE(TutorialStep)

// The script of a new player's first game.
struct TutorialSettings {
    static constexpr std::string_view kResourceName = "tables/TutorialSettings";

    int TutorialId = 0;
    std::vector<TutorialStep> Steps;

    // Every step can end: one that waits for a chain places at least the two blocks a
    // chain needs, one that waits for time waits a finite, non-negative time, and no step
    // waits for anything else. A script with a step that cannot end would hold the player
    // in the tutorial for good.
    bool CanComplete() const;

    // The designers' script; nothing, after logging an error, when it is missing or unreadable.
    static std::optional<TutorialSettings> Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(TutorialSettings)

// The persisted script, stored as its JSON record.
class TutorialSettingsVariable
    : public ReactiveVariable_CustomSerialized<std::optional<TutorialSettings>,
                                               CustomSerializer_JSONRecord<TutorialSettings>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

// The script as remote configuration gives it, under the variable's own key, synced when
// enabled and at every fetch. A remote script that does not read, or one with a step that
// could never end, keeps the designers' script.
class TutorialSettings_Configurable : public Variable_Configurable<TutorialSettingsVariable> {
public:
    using Variable_Configurable::Variable_Configurable;

protected:
    bool Accepts(const std::optional<TutorialSettings>& value) const override { return value->CanComplete(); }
};
