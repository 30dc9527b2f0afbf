#pragma once

// What every fuzz target shares: the input as text, quiet logs, and a failed property
// that stops the run where the fuzzer can see it.

#include "engine/Context.hpp"
#include "engine/Log.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/PlatformLog.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// Parsers log what they refuse; millions of refusals would only slow the run. The sinks
// and channel levels live in contexts, which the harness keeps for the whole process.
inline void QuietLogs() {
    static engine::Context engineContext;
    static platform::PlatformContext platformContext;
    engine::SetLogSink([](engine::LogSeverity, std::string_view) {});
    platform::SetLogSink([](platform::LogLevel, std::string_view) {});
}

[[noreturn]] inline void Broken(const char* property, std::string_view detail = {}) {
    std::fprintf(stderr, "property broken: %s\n%.*s\n", property, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

inline void Check(bool holds, const char* property, std::string_view detail = {}) {
    if (!holds) {
        Broken(property, detail);
    }
}

} // namespace fuzz

#define TALLYWORKS_FUZZ_QUIET_LOGS                                                                           \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                     \
        fuzz::QuietLogs();                                                                                   \
        return 0;                                                                                            \
    }
