/*
 * Works out a level's medal by pure arithmetic on the lengths of the sprite lists, with no state
 * changed.
 */
#include "progression/MedalsManager.hpp"

#include <algorithm>
#include <cstddef>

namespace {

// At least 1, to keep the divisors above 0; At then gives null for the missing picture.
int CountOf(const std::vector<engine::render::SpritePtr>& sprites) {
    return std::max(static_cast<int>(sprites.size()), 1);
}

engine::render::SpritePtr At(const std::vector<engine::render::SpritePtr>& sprites, int index) {
    return index < static_cast<int>(sprites.size()) ? sprites[static_cast<std::size_t>(index)] : nullptr;
}

} // namespace

MedalsManager::MedalViewData MedalsManager::GetMedalDataForLevel(int level) const {
    const int bases = CountOf(BaseSprites);
    const int levelsPerRibbon = StarsCountPerMedal * bases;
    const int last = CountOf(RibbonSprites) * levelsPerRibbon - 1;
    // With 3 bases and 2 ribbons, a ribbon lasts 18 levels and the last is 35. Level 20 is group
    // 3: base 0, ribbon 1, 3 stars.
    level = std::clamp(level, 0, last);
    const int group = level / StarsCountPerMedal;
    return MedalViewData{.Base = At(BaseSprites, group % bases),
                         .Ribbon = At(RibbonSprites, level / levelsPerRibbon),
                         .Star = At(StarSprites, group % CountOf(StarSprites)),
                         .StarsCount = level % StarsCountPerMedal + 1};
}
