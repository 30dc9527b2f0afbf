/*
 * Builds short duration texts from the system's four time templates, and offers an in-place text
 * replacement.
 */
#include "framework/localization/LocalizationExtensions.hpp"

#include "framework/localization/LocalizationFormatter.hpp"
#include "framework/localization/LocalizationSystem.hpp"

#include <array>
#include <cstddef>

std::string LocalizationExtensions::GetLocalizedTime(LocalizationSystem& system, int size, int days,
                                                     int hours, int minutes, int seconds) {
    const std::array<std::string, 4>& templates = system.TimeFormat();
    // Same order as the templates, since one index serves both arrays.
    const std::array<int, 4> units = {days, hours, minutes, seconds};
    std::string text;
    std::size_t unit = 0;
    for (int part = 1; part <= size && unit < units.size(); ++part) {
        // The last of several parts may be zero. With size 2 and 0d 1h 0m 5s, part 1 skips the
        // days and writes the hours, then part 2 writes "0m" and the seconds are dropped. With
        // size 3, part 2 skips the minutes and writes the seconds.
        const bool last = part == size && part > 1;
        while (unit < units.size() && units[unit] < 1 && !last) {
            ++unit;
        }
        if (unit == units.size()) {
            break;
        }
        text += LocalizationFormatter::Format(templates[unit], units[unit]);
        text += ' ';
        ++unit;
    }
    if (text.empty()) {
        return LocalizationFormatter::Format(templates[3], 0);
    }
    text.erase(text.find_last_not_of(" \t\n\v\f\r") + 1);
    return text;
}

void LocalizationExtensions::ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // An empty text is found at every position, so the loop below would never end.
    if (from.empty()) {
        return;
    }
    for (auto at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
}
