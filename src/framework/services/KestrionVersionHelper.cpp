/*
 * Parses dotted version texts and answers ordering questions about the running version and the
 * first installed one. Each of the two is parsed on first request and kept in a nested optional:
 * an empty outer level means not parsed yet, an empty inner one means the text was no version, so
 * a bad text is not parsed again. The four questions differ only in the version and the ordering
 * rule they pass to the shared comparison.
 */
#include "framework/services/KestrionVersionHelper.hpp"

#include <charconv>

std::optional<AppVersion> AppVersion::Parse(std::string_view text) {
    AppVersion version;
    std::size_t count = 0;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = text.find('.', start);
        const std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
        int value = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // The end check rejects trailing characters, as in "1.2b", and the empty check rejects a
        // doubled or final dot, as in "1.2.". Numbers too large for an int fail through the error
        // code. The count test runs before the store below, so a fifth part never writes past the
        // array.
        if (part.empty() || error != std::errc() || end != part.data() + part.size() || value < 0 ||
            count == 4) {
            return std::nullopt;
        }
        version.parts[count++] = value;
        if (dot == std::string_view::npos) {
            break;
        }
        start = dot + 1;
    }
    if (count < 2) {
        return std::nullopt;
    }
    return version;
}

KestrionVersionHelper::KestrionVersionHelper(std::string applicationVersion,
                                             StringVariable* firstInstalledVersionVariable,
                                             LoadedCheck storageLoaded)
    : _applicationVersion(std::move(applicationVersion)),
      _firstInstalledVersionVariable(firstInstalledVersionVariable),
      _storageLoaded(std::move(storageLoaded)) {}

const std::optional<AppVersion>& KestrionVersionHelper::CurrentVersion() {
    if (!_currentVersion) {
        _currentVersion = AppVersion::Parse(_applicationVersion);
    }
    return *_currentVersion;
}

const std::optional<AppVersion>& KestrionVersionHelper::FirstInstalledVersion() {
    if (!_firstInstalledVersion) {
        std::string recorded = _firstInstalledVersionVariable != nullptr
                                   ? _firstInstalledVersionVariable->Value()
                                   : std::string();
        // An empty record means first use. The chosen text is written back, so that after an
        // application update the stored version is found here instead of the newer one. With no
        // variable wired, the choice is made again in each run.
        if (recorded.empty()) {
            recorded =
                _storageLoaded && _storageLoaded() ? std::string(kUpgradedFromVersion) : _applicationVersion;
            if (_firstInstalledVersionVariable != nullptr) {
                _firstInstalledVersionVariable->SetValue(recorded);
            }
        }
        _firstInstalledVersion = AppVersion::Parse(recorded);
    }
    return *_firstInstalledVersion;
}

bool KestrionVersionHelper::Compare(const std::optional<AppVersion>& own, std::string_view other,
                                    bool (*rule)(std::strong_ordering)) {
    // A side that did not parse gives false for either direction of a rule, so "before" and
    // "after" can both be false for the same text.
    const std::optional<AppVersion> parsed = AppVersion::Parse(other);
    return own && parsed && rule(*own <=> *parsed);
}

bool KestrionVersionHelper::FirstInstallAfterVersion(std::string_view version) {
    // Despite the name, equality counts: a first install of "1.2.0" passes for "1.2.0". It passes
    // for "1.2" too, since 0 is above the -1 that fills the missing part.
    return Compare(FirstInstalledVersion(), version, [](std::strong_ordering order) { return order >= 0; });
}

bool KestrionVersionHelper::FirstInstallBeforeVersion(std::string_view version) {
    return Compare(FirstInstalledVersion(), version, [](std::strong_ordering order) { return order < 0; });
}

bool KestrionVersionHelper::CurrentVersionEqualOrHigherThan(std::string_view version) {
    return Compare(CurrentVersion(), version, [](std::strong_ordering order) { return order >= 0; });
}

bool KestrionVersionHelper::CurrentVersionHigherThan(std::string_view version) {
    return Compare(CurrentVersion(), version, [](std::strong_ordering order) { return order > 0; });
}
