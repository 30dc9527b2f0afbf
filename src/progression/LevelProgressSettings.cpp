#include "progression/LevelProgressSettings.hpp"

#include "framework/serializers/DesignerTable.hpp"

std::optional<LevelProgressSettings> LevelProgressSettings::Load(const engine::Resources& resources) {
    return LoadDesignerTable<LevelProgressSettings>(resources, kResourceName, "LevelProgressSettings");
}
