#pragma once

#include "framework/variables/TypedVariables.hpp"

#include <array>
#include <compare>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// A version: two to four dotted non-negative integers, compared part by part (a missing
// part counts as lower than any present one, so "1.2" < "1.2.0").
struct AppVersion {
    std::array<int, 4> parts{-1, -1, -1, -1};

    // None for anything else (empty, a sign, a letter, one part or five).
    static std::optional<AppVersion> Parse(std::string_view text);
    auto operator<=>(const AppVersion&) const = default;
};

// The application's version and the version it was first installed with. A text that is
// not a version makes every comparison with it false, so a feature behind a broken rule
// stays off.
class KestrionVersionHelper {
public:
    // True when storage loaded saved data in this run.
    using LoadedCheck = std::function<bool()>;

    static constexpr std::string_view kUpgradedFromVersion = "1.0.0";

    KestrionVersionHelper(std::string applicationVersion, StringVariable* firstInstalledVersionVariable,
                          LoadedCheck storageLoaded);

    const std::optional<AppVersion>& CurrentVersion();
    // Recorded on first use: "1.0.0" on a device that had saved data from a build without
    // this record, else the application version.
    const std::optional<AppVersion>& FirstInstalledVersion();

    bool FirstInstallAfterVersion(std::string_view version);
    bool FirstInstallBeforeVersion(std::string_view version);
    bool CurrentVersionEqualOrHigherThan(std::string_view version);
    bool CurrentVersionHigherThan(std::string_view version);

private:
    static bool Compare(const std::optional<AppVersion>& own, std::string_view other,
                        bool (*rule)(std::strong_ordering));

    std::string _applicationVersion;
    StringVariable* _firstInstalledVersionVariable;
    LoadedCheck _storageLoaded;
    std::optional<std::optional<AppVersion>> _currentVersion;
    std::optional<std::optional<AppVersion>> _firstInstalledVersion;
};
