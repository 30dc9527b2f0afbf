#pragma once

#include <string>
#include <vector>

namespace testsupport {

struct ProcessResult {
    int exitCode = -1; // -1 when killed by a signal
    int signal = 0;
    std::string output; // stdout and stderr together
};

// Runs a program with arguments (no shell) and waits for it. `terminateAfterMs` > 0
// sends SIGTERM after that many milliseconds.
ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         int terminateAfterMs = 0);

} // namespace testsupport
