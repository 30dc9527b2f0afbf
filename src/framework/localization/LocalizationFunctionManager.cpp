/*
 * Decides whether a condition such as "IsPlural(0)" holds for a template's values. Run finds the
 * name in a fixed table, IntegerArgument turns the first argument into an index and the value
 * there into an integer, and the matching predicate gives the answer. Nothing is kept between
 * calls, and failures leave as exceptions.
 */
#include "framework/localization/LocalizationFunctionManager.hpp"

#include "framework/utils/StringExtensions.hpp"

#include <array>
#include <cstdint>
#include <stdexcept>
#include <utility>

namespace {

using Predicate = bool (*)(std::int64_t);

// Zero, one and negative numbers count as not plural, while 2 satisfies both IsPlural and IsPair.
constexpr std::array<std::pair<std::string_view, Predicate>, 3> kFunctions = {{
    {"IsPlural", [](std::int64_t value) { return value > 1; }},
    {"IsNotPlural", [](std::int64_t value) { return value < 2; }},
    {"IsPair", [](std::int64_t value) { return value == 2; }},
}};

std::int64_t IntegerArgument(const std::vector<std::string>& arguments, const FormatValues& values) {
    const std::optional<int> index =
        arguments.empty() ? std::nullopt : StringExtensions::TryIntParse(arguments.front());
    if (!index) {
        throw std::invalid_argument("Argument is not an integer.");
    }
    const std::optional<std::int64_t> value = FormatValueAt(values, *index).Integer();
    if (!value) {
        throw std::invalid_argument("Argument is not an integer.");
    }
    return *value;
}

} // namespace

bool LocalizationFunctionManager::Run(std::string_view name, const std::vector<std::string>& arguments,
                                      const FormatValues& values) {
    for (const auto& [functionName, predicate] : kFunctions) {
        // The match is exact, case included, and the arguments are read only once it succeeds.
        if (functionName == name) {
            return predicate(IntegerArgument(arguments, values));
        }
    }
    throw std::invalid_argument("Unknown function " + std::string(name));
}
