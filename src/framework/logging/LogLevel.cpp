/*
 * Gives log levels a readable text, which LogUtils puts into its own notes.
 */
#include "framework/logging/LogLevel.hpp"

std::string ToString(LogLevel level) {
    switch (level) {
    case LogLevel::All:
        return "All";
    case LogLevel::Private:
        return "Private";
    case LogLevel::Debug:
        return "Debug";
    case LogLevel::Info:
        return "Info";
    case LogLevel::Warn:
        return "Warn";
    case LogLevel::Error:
        return "Error";
    case LogLevel::None:
        return "None";
    }
    // Without a default case, compilers can warn about an enumerator the switch lacks. A value of
    // 9 ends here and gives "9".
    return std::to_string(static_cast<int>(level));
}
