/*
 * Builds event parameters whose type tag follows from the constructor chosen, and renders them as
 * text for logs.
 */
#include "framework/analytics/Parameter.hpp"

#include "platform/InvariantFormat.hpp"

namespace Kestrion::Tallyworks::Analytics {

std::string_view ToString(ParameterType type) {
    switch (type) {
    case ParameterType::String:
        return "String";
    case ParameterType::Long:
        return "Long";
    case ParameterType::Double:
        return "Double";
    }
    // Reached only by a number cast to the enum that matches no enumerator, such as 7.
    return "Unknown";
}

Parameter::Parameter(std::string name, std::string value)
    : parameterName(std::move(name)), parameterValue(std::move(value)), parameterType(ParameterType::String) {
}

Parameter::Parameter(std::string name, std::int64_t value)
    : parameterName(std::move(name)), parameterValue(value), parameterType(ParameterType::Long) {}

Parameter::Parameter(std::string name, double value)
    : parameterName(std::move(name)), parameterValue(value), parameterType(ParameterType::Double) {}

std::string Parameter::ToString() const {
    std::string value;
    // The value's own type picks the formatting, while the tag is printed as stored, so the two
    // can differ. A value of some other type leaves the text empty, as in "score:  (Long)".
    if (const auto* text = std::any_cast<std::string>(&parameterValue)) {
        value = *text;
    } else if (const auto* integer = std::any_cast<std::int64_t>(&parameterValue)) {
        value = std::to_string(*integer);
    } else if (const auto* real = std::any_cast<double>(&parameterValue)) {
        value = platform::FormatDouble(*real);
    }
    // The qualifier is needed: inside the member, plain ToString would find the member and hide
    // the free function.
    return parameterName + ": " + value + " (" + std::string(Analytics::ToString(parameterType)) + ")";
}

} // namespace Kestrion::Tallyworks::Analytics
