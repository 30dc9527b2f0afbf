// The big-integer reader: what it reads is written back in one canonical form that reads
// as the same number.

#include "FuzzSupport.hpp"
#include "platform/BigInteger.hpp"

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto value = platform::ParseBigInteger(fuzz::Text(data, size));
    if (!value) {
        return 0;
    }
    const std::string written = platform::ToString(*value);
    const auto again = platform::ParseBigInteger(written);
    fuzz::Check(again && *again == *value, "a written big integer reads as itself", written);
    fuzz::Check(platform::ToString(*again) == written, "one written form per number", written);
    return 0;
}
