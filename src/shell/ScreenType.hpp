#pragma once

#include <string_view>

namespace Kestrion::Tallyworks::UI {

// The kinds of end-of-move popup. The numbers are stored in designer data, so they never change.
enum class ScreenType : int {
    NewBlockUnlocked = 0,
    BlockAdded = 1,
    BlockRemoved = 2,
    RateMe = 3,
    Support = 4,
    LevelUp = 5,
    StarterPack = 6,
    BlockUnlockedAdAvailable = 7,
    BlockUnlockedNoAd = 8,
    AdsAreBack = 9,
};

// The enumerator's name, as logs show it; a number for a value outside the list.
std::string_view ScreenTypeName(ScreenType type);

} // namespace Kestrion::Tallyworks::UI
