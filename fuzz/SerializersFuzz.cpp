// The text forms of the saved values: every value and list serializer and the dictionary
// serializers. Every text is read by each; text that reads cleanly is written back, and
// what is written must read again and be written the same.

#include "FuzzSupport.hpp"
#include "framework/serializers/CustomSerializer_Dictionary.hpp"
#include "framework/serializers/ListSerializers.hpp"
#include "framework/serializers/ValueSerializers.hpp"

#include <map>
#include <string>

namespace {

template <class S>
void RoundTrip(std::string_view text) {
    const S serializer;
    const auto read = serializer.TryDeserialize(text);
    if (!read) {
        return;
    }
    const std::string written = serializer.Serialize(*read);
    const auto again = serializer.TryDeserialize(written);
    fuzz::Check(again.has_value(), "a written value reads", written);
    fuzz::Check(serializer.Serialize(*again) == written, "a written value is written the same", written);
}

using Reader = void (*)(std::string_view);

constexpr Reader kSerializers[] = {
    RoundTrip<CustomSerializer_Int>,
    RoundTrip<CustomSerializer_Long>,
    RoundTrip<CustomSerializer_Float>,
    RoundTrip<CustomSerializer_Double>,
    RoundTrip<CustomSerializer_Bool>,
    RoundTrip<CustomSerializer_String>,
    RoundTrip<CustomSerializer_BigInteger>,
    RoundTrip<CustomSerializer_ObscuredBigInteger>,
    RoundTrip<CustomSerializer_ObscuredInt>,
    RoundTrip<CustomSerializer_DateTime>,
    RoundTrip<CustomSerializer_SystemLanguage>,
    RoundTrip<CustomSerializer_Color>,
    RoundTrip<CustomSerializer_IntArray>,
    RoundTrip<CustomSerializer_StringArray>,
    RoundTrip<CustomSerializer_ListString>,
    RoundTrip<CustomSerializer_Dictionary<int, std::string>>,
    RoundTrip<CustomSerializer_Dictionary<std::string, int>>,
    RoundTrip<CustomSerializer_DictionaryCollection<int, std::string>>,
    RoundTrip<CustomSerializer_DictionaryCollection<std::string, double>>,
};

} // namespace

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const Reader read : kSerializers) {
        read(fuzz::Text(data, size));
    }
    return 0;
}
