/*
 * Starts a child program with its stdout and stderr joined in one pipe, collects what it writes
 * and reports how it ended; a second helper fills a buffer of a given size from a descriptor. The
 * parent reads until the pipe reports end of file and only then reaps the child, so a child with
 * much output cannot stall on a full pipe. A failed pipe or spawn returns the default result: exit
 * code -1, signal 0, no output.
 */
#include "support/RunBinary.hpp"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace testsupport {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
                         int terminateAfterMs) {
    ProcessResult result;
    int pipeFds[2];
    // Close-on-exec: a program started meanwhile from another thread must not keep our
    // pipe open, or the read below would wait for that program to end too.
    if (pipe2(pipeFds, O_CLOEXEC) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies dup2 makes lack close-on-exec, so the child keeps these two while the pipe's own
    // descriptors close at exec.
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDERR_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeFds[0]);

    std::vector<std::string> argvStrings{program};
    argvStrings.insert(argvStrings.end(), arguments.begin(), arguments.end());
    // These pointers lead into argvStrings, so they are taken after its last insert; a later
    // reallocation would leave them dangling.
    std::vector<char*> argv;
    for (auto& a : argvStrings) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);

    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While the parent still held a write end, the read below would never see end of file.
    close(pipeFds[1]);
    if (spawned != 0) {
        close(pipeFds[0]);
        return result;
    }

    const auto start = std::chrono::steady_clock::now();
    bool terminated = false;
    char buffer[4096];
    for (;;) {
        pollfd fd{pipeFds[0], POLLIN, 0};
        // The 20 ms timeout lets the deadline below be checked even while the child is silent.
        const int ready = poll(&fd, 1, 20);
        if (ready > 0) {
            const ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
            if (n <= 0) {
                break;
            }
            result.output.append(buffer, static_cast<std::size_t>(n));
        }
        const auto elapsed =
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start)
                .count();
        if (terminateAfterMs > 0 && !terminated && elapsed >= terminateAfterMs) {
            kill(pid, SIGTERM);
            terminated = true;
        }
    }
    close(pipeFds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status)) {
        result.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        result.signal = WTERMSIG(status);
    }
    return result;
}

// A size of 0 succeeds without reading. On false, the bytes already read stay in `into`.
bool ReadFully(int fd, char* into, std::size_t size) {
    std::size_t got = 0;
    while (got < size) {
        const ssize_t n = ::read(fd, into + got, size - got);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        got += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace testsupport
