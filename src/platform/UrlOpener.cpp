/*
 * Checks a web address and hands it to a launcher, by default one that spawns a child process.
 * Open runs the check first, so a refused address does not reach the launcher.
 */
#include "platform/UrlOpener.hpp"

#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <cctype>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace platform {

namespace {

// Only `text` is lowered, so `prefix` must be given in lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, unsigned char b) { return a == std::tolower(b); });
}

bool SpawnDetached(const std::vector<std::string>& argv) {
    std::vector<char*> arguments;
    for (const auto& argument : argv) {
        // The pointers borrow from `argv`, which outlives the spawn call; the cast only meets the
        // signature of posix_spawnp.
        arguments.push_back(const_cast<char*>(argument.c_str()));
    }
    // posix_spawnp finds the end of the list by this null.
    arguments.push_back(nullptr);
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0) {
        return false;
    }
    // Reaped on the side so that the child leaves no zombie and the caller never waits.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    return true;
}

} // namespace

UrlOpener::UrlOpener() : UrlOpener(&SpawnDetached) {}

UrlOpener::UrlOpener(Launcher launcher) : _launcher(std::move(launcher)) {}

bool UrlOpener::IsOpenable(std::string_view url) {
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    const bool hasHost = !rest.empty() && rest.front() != '/' && rest.front() != '?' && rest.front() != '#';
    // Taking each byte as unsigned keeps UTF-8 bytes above 0x7f from turning negative and counting
    // as control characters.
    const bool clean =
        std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
    return hasHost && clean;
}

bool UrlOpener::Open(std::string_view url) const {
    if (!IsOpenable(url)) {
        Log(LogLevel::Warning, "refused to open an address that is not a plain http(s) address");
        return false;
    }
    return _launcher({"xdg-open", std::string(url)});
}

} // namespace platform
