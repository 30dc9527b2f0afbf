// The score-code decoder, on any text and on the codes the encoder makes: a code is always
// twelve characters and always decodes.

#include "FuzzSupport.hpp"
#include "framework/utils/BigIntegerExtensions.hpp"
#include "framework/utils/ScoreHelper.hpp"
#include "platform/BigInteger.hpp"

TALLYWORKS_FUZZ_QUIET_LOGS

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::Text(data, size);
    ScoreHelper::DecodeLeaderboardScore(text);
    if (const auto score = platform::ParseBigInteger(text); score && *score >= 0) {
        const std::string code = BigIntegerExtensions::FormatValueForScoreReport(*score);
        fuzz::Check(code.size() == 12, "a score code has twelve characters", code);
        fuzz::Check(!ScoreHelper::DecodeLeaderboardScore(code).empty(), "a score code decodes", code);
    }
    return 0;
}
