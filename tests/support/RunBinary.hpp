#pragma once

#include <cstddef>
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

// Reads exactly `size` bytes from `fd` (a pipe from a child), going on after signals;
// false when the writer ended or failed first.
bool ReadFully(int fd, char* into, std::size_t size);

} // namespace testsupport
