/*
 * Renames a file to the first free stamped name and then takes its companions along. The main file
 * goes first and alone decides the result: if its rename fails, the companions are left untouched
 * beside it.
 */
#include "platform/MoveAside.hpp"

#include <system_error>

namespace platform {

std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& file, std::error_code& error,
                                               std::initializer_list<std::string_view> companions,
                                               const std::string& stamp) {
    error.clear();
    // Looks at a link itself, not its target, so a dangling link still counts as a file to move.
    const auto status = std::filesystem::symlink_status(file, error);
    if (!std::filesystem::exists(status)) {
        error.clear(); // nothing to move is no failure
        return std::nullopt;
    }
    if (std::filesystem::is_directory(status)) {
        // A folder in a file's place is no damaged copy of it, and may hold anything.
        error = std::make_error_code(std::errc::is_a_directory);
        return std::nullopt;
    }
    const auto named = [&](int n) {
        std::filesystem::path aside = file;
        aside += ".corrupt-" + stamp + (n > 1 ? "-" + std::to_string(n) : std::string());
        return aside;
    };
    std::filesystem::path aside = named(1);
    // A free name has to be found first because a rename can replace an existing file. With stamp
    // S the tries are ".corrupt-S", ".corrupt-S-2", ".corrupt-S-3". Whatever the search leaves in
    // `error` is overwritten by the rename below.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, error)); ++n) {
        aside = named(n);
    }
    std::filesystem::rename(file, aside, error);
    if (error) {
        return std::nullopt;
    }
    for (std::string_view suffix : companions) {
        std::filesystem::path from = file, to = aside;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) {
            std::filesystem::rename(from, to, ignored);
            if (ignored) {
                std::filesystem::remove(from, ignored);
            }
        }
    }
    return aside;
}

} // namespace platform
