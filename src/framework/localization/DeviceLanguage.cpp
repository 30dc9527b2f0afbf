#include "framework/localization/DeviceLanguage.hpp"

#include <array>
#include <cctype>
#include <cstdlib>

namespace DeviceLanguage {

namespace {

std::string ReadFromEnvironment() {
    for (const char* variable : std::array{"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable); // NOLINT(concurrency-mt-unsafe): before any thread
        if (value != nullptr && *value != '\0') {
            return CodeOfLocale(value);
        }
    }
    return {};
}

// Dynamic initialisation runs before main, ahead of anything that could touch the locale.
[[maybe_unused]] const bool kReadAtStart = !Code().empty();

} // namespace

const std::string& Code() {
    static const std::string code = ReadFromEnvironment();
    return code;
}

std::string CodeOfLocale(std::string_view locale) {
    std::string code;
    for (char c : locale.substr(0, locale.find_first_of("_-.@"))) {
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return code == "c" || code == "posix" ? std::string() : code;
}

} // namespace DeviceLanguage
