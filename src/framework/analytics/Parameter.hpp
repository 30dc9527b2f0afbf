#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace Kestrion::Tallyworks::Analytics {

enum class ParameterType : int { String = 0, Long = 1, Double = 2 };

std::string_view ToString(ParameterType type);

// One event parameter. The constructors fix the type from the value; the fields stay
// open, so a receiver must still check that type and value agree.
struct Parameter {
    Parameter(std::string name, std::string value);
    Parameter(std::string name, const char* value) : Parameter(std::move(name), std::string(value)) {}
    Parameter(std::string name, std::int64_t value);
    Parameter(std::string name, int value) : Parameter(std::move(name), static_cast<std::int64_t>(value)) {}
    Parameter(std::string name, double value);

    // "name: value (Type)".
    std::string ToString() const;

    std::string parameterName;
    std::any parameterValue;
    ParameterType parameterType;
};

} // namespace Kestrion::Tallyworks::Analytics
