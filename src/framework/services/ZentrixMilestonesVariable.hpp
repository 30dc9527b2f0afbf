/*
 * Describes the partner's milestone list and wraps it in an optional variable, so a list not yet
 * loaded differs from an empty one.
 */
#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <string>
#include <vector>

struct ZentrixMilestone {
    // Entries without this flag never enter ZentrixSystem's lookup map.
    bool activated = false;
    // Looked up when a milestone is fired; should be unique among activated entries.
    std::string id;
    int coins = 0;
};
TALLYWORKS_JSON_RECORD_DECLARE(ZentrixMilestone)

struct ZentrixMilestones {
    std::vector<ZentrixMilestone> milestones;
};
TALLYWORKS_JSON_RECORD_DECLARE(ZentrixMilestones)

// The partner milestones the game may report, as a JSON record; absent until loaded.
class ZentrixMilestonesVariable
    : public ReactiveVariable_CustomSerialized<std::optional<ZentrixMilestones>,
                                               CustomSerializer_JSONRecord<ZentrixMilestones>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};
