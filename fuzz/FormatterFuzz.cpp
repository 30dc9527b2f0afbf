// The text formatter with its templates: the input is a template and its values, split at
// zero bytes. Whatever they hold, formatting ends at once with a text of bounded length.

#include "FuzzSupport.hpp"
#include "framework/localization/LocalizationFormatter.hpp"

#include <algorithm>

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input = fuzz::Text(data, size);
    const std::size_t end = std::min(input.find('\0'), input.size());
    const std::string_view text = input.substr(0, end);
    FormatValues values;
    for (std::size_t start = end + 1; start <= input.size();) {
        const std::size_t next = std::min(input.find('\0', start), input.size());
        values.emplace_back(input.substr(start, next - start));
        start = next + 1;
    }
    const std::string formatted = LocalizationFormatter::Format(text, values);
    // The longest text a template may grow to, or the fallback that names the template
    // and its values.
    fuzz::Check(formatted.size() <= 64 * 1024 + 2 * size + 64, "formatted text stays bounded");
    return 0;
}
