#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Designer data by resource name ("GameConfig_Storage", "tables/values"): a file under
// the resource folder, with ".json" added when the name has no extension. Names that
// would leave the folder (absolute, "..") are refused.
class Resources {
public:
    explicit Resources(std::filesystem::path root);

    // The folder named by TALLYWORKS_RESOURCES, else the one the build recorded.
    static std::filesystem::path DefaultRoot();

    const std::filesystem::path& Root() const { return _root; }
    std::optional<std::filesystem::path> Find(std::string_view name) const;
    std::optional<std::string> LoadText(std::string_view name) const;

private:
    std::filesystem::path _root;
};

} // namespace engine
