#pragma once

#include "engine/render/DrawList.hpp"

#include <vector>

// Which pictures make a level's medal. Six levels in a row share a base and show one to
// six stars; the base changes every six levels and cycles through its list; the ribbon
// changes each time the bases have gone round once and stays on the last when the
// ribbons run out.
class MedalsManager {
public:
    static constexpr int StarsCountPerMedal = 6;

    struct MedalViewData {
        engine::render::SpritePtr Base;
        engine::render::SpritePtr Ribbon;
        engine::render::SpritePtr Star;
        int StarsCount = 1;
    };

    std::vector<engine::render::SpritePtr> BaseSprites;
    std::vector<engine::render::SpritePtr> StarSprites;
    std::vector<engine::render::SpritePtr> RibbonSprites;

    // A level below 0 is drawn as level 0, one past the last medal of the last ribbon as
    // that medal. An empty list gives no picture for its part rather than a division by 0.
    MedalViewData GetMedalDataForLevel(int level) const;
};
