/*
 * Loads the designers' level table by its fixed resource name and defines its JSON form, whose one
 * member is the row list.
 */
#include "progression/LevelProgressSettings.hpp"

#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

std::optional<LevelProgressSettings> LevelProgressSettings::Load(const engine::Resources& resources) {
    return LoadDesignerTable<LevelProgressSettings>(resources, kResourceName, "LevelProgressSettings");
}

TALLYWORKS_JSON_RECORD_DEFINE(LevelProgressSettings, LevelDetailsList)
