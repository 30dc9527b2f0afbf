#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct CommandLine {
    bool headless = false;
    std::optional<std::int64_t> frames;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::uint64_t> seed;
    std::optional<std::filesystem::path> screenshot; // PNG of the last frame, written at exit
    std::optional<std::filesystem::path> replay;     // script of input actions to play
    // The window's size (headless: the size of the window the frames stand in for).
    std::optional<std::pair<int, int>> windowSize;
    bool help = false;
    bool version = false;
};

struct ParseResult {
    std::optional<CommandLine> options;
    std::string error; // set when options is empty
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
std::string UsageText();

} // namespace app
