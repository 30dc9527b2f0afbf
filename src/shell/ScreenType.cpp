/*
 * Maps each popup kind to a fixed name. The views point at string literals, so they stay valid for
 * the whole run.
 */
#include "shell/ScreenType.hpp"

namespace Kestrion::Tallyworks::UI {

std::string_view ScreenTypeName(ScreenType type) {
    switch (type) {
    case ScreenType::NewBlockUnlocked:
        return "NewBlockUnlocked";
    case ScreenType::BlockAdded:
        return "BlockAdded";
    case ScreenType::BlockRemoved:
        return "BlockRemoved";
    case ScreenType::RateMe:
        return "RateMe";
    case ScreenType::Support:
        return "Support";
    case ScreenType::LevelUp:
        return "LevelUp";
    case ScreenType::StarterPack:
        return "StarterPack";
    case ScreenType::BlockUnlockedAdAvailable:
        return "BlockUnlockedAdAvailable";
    case ScreenType::BlockUnlockedNoAd:
        return "BlockUnlockedNoAd";
    case ScreenType::AdsAreBack:
        return "AdsAreBack";
    }
    // Reached by a number outside the enumerators, such as 10. With no default case above,
    // compilers can warn when a new enumerator has no name.
    return "Unknown";
}

} // namespace Kestrion::Tallyworks::UI
