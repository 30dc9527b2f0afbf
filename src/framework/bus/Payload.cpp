/*
 * Turns a payload mismatch into one log entry and one exception. RejectPayload gets the expected
 * text ready-made from its caller and names the carried type through TypeName, which shortens
 * demangled names for reading.
 */
#include "framework/bus/Payload.hpp"

#include "framework/Singleton.hpp"
#include "framework/bus/CommandException.hpp"
#include "framework/logging/LogChannel.hpp"

#include <cstddef>
#include <string_view>

namespace Kestrion::Packages::Subsystem {

std::string PayloadDetail::TypeName(const std::type_info& type) {
    // An empty std::any reports typeid(void) as its type.
    if (type == typeid(void)) {
        return "no payload";
    }
    if (type == typeid(std::string)) {
        return "std::string";
    }
    // Strings inside template arguments read as they are written.
    static constexpr std::string_view kLongString =
        "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
    std::string name = SingletonDetail::TypeName(type);
    // The search resumes where the last replacement began, and the short form never matches the
    // long one, so the loop ends.
    for (std::size_t at = name.find(kLongString); at != std::string::npos; at = name.find(kLongString, at)) {
        // The space the demangler puts between closing brackets goes with the long form.
        const bool closes = name.compare(at + kLongString.size(), 2, " >") == 0;
        // A vector of strings that ends in "> >" becomes "std::vector<std::string>", without a
        // space before the last bracket.
        name.replace(at, kLongString.size() + (closes ? 1 : 0), "std::string");
    }
    return name;
}

void RejectPayload(const Command& command, const std::string& expected, const std::type_info& carried) {
    SubsystemLogger::Error("Command " + command.ToString() + " expects " + expected + " but was sent " +
                           (carried == typeid(void) ? "none" : PayloadDetail::TypeName(carried)));
    throw CommandInvalidParameters(command);
}

} // namespace Kestrion::Packages::Subsystem
