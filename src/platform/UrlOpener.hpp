#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Opens web addresses in the system browser. Only http:// and https:// addresses with a
// host, and without white space or control characters anywhere, are opened; the program
// is started directly (no shell), with the address as its own argument.
class UrlOpener {
public:
    // Starts a program with the given arguments (argv[0] is the program, looked up in
    // PATH); returns whether it started. Must not wait for the program to end.
    using Launcher = std::function<bool(const std::vector<std::string>& argv)>;

    // The default launcher starts "xdg-open" with posix_spawnp.
    UrlOpener();
    explicit UrlOpener(Launcher launcher);

    static bool IsOpenable(std::string_view url);

    // False for an address that is not openable (nothing is started) or when the launcher
    // fails.
    bool Open(std::string_view url) const;

private:
    Launcher _launcher;
};

} // namespace platform
