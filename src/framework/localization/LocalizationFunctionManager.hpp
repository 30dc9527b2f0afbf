#pragma once

#include "framework/localization/LocalizationFormatter.hpp"

#include <string>
#include <string_view>
#include <vector>

// The condition functions of conditional placeholders ("{IsPlural(0):s}").
class LocalizationFunctionManager {
public:
    // Runs the function `name` on the values its arguments point at. Throws
    // std::invalid_argument for an unknown function or a value that is not an integer, and
    // std::out_of_range for an argument that names no value.
    static bool Run(std::string_view name, const std::vector<std::string>& arguments,
                    const FormatValues& values);
};
