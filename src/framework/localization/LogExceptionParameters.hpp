#pragma once

#include <exception>
#include <string>

namespace Kestrion::Packages::Subsystem::Analytics {

// The parameter of AnalyticsCommands::LogException: a failure to hand to crash reporting
// and the place in the code it came from.
struct LogExceptionParameters {
    std::exception_ptr exception;
    std::string path;
};

} // namespace Kestrion::Packages::Subsystem::Analytics
