#pragma once

#include <string>
#include <string_view>

class LocalizationSystem;

class LocalizationExtensions {
public:
    // A duration in the current language from its "time_format" templates, with at most
    // `size` units from the largest one that is not zero ("1h 5m"). Zero units are left
    // out, except that the last unit may show a zero once a larger one was written
    // ("1h 0m"); nothing at all reads as zero seconds.
    static std::string GetLocalizedTime(LocalizationSystem& system, int size, int days, int hours,
                                        int minutes, int seconds);

    // Every occurrence of `from`, left to right; replaced text is not searched again.
    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
};
