/*
 * Lists the fields that take part in each milestone struct's JSON record.
 */
#include "framework/services/ZentrixMilestonesVariable.hpp"

#include "framework/serializers/JsonRecord.hpp"

TALLYWORKS_JSON_RECORD_DEFINE(ZentrixMilestone, activated, id, coins)
TALLYWORKS_JSON_RECORD_DEFINE(ZentrixMilestones, milestones)
