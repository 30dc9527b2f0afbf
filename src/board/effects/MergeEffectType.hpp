#pragma once

namespace Kestrion::Tallyworks::Board::Effects {

// What a floating text shows: the merged value, the combo length or a diamond award.
enum class MergeEffectType : int { MERGE = 0, COMBO = 1, AWARD_DIAMONDS = 2 };

} // namespace Kestrion::Tallyworks::Board::Effects
