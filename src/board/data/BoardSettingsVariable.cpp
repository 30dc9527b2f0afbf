/*
 * Keeps unsupported sizes away from the board: the constructor refuses such a default, and
 * UsableValue falls back to the default when the held size is absent or unsupported.
 */
#include "board/data/BoardSettingsVariable.hpp"

#include "framework/serializers/JsonRecord.hpp"

#include <stdexcept>
#include <utility>

namespace {

BoardSettings RequireSupported(BoardSettings settings) {
    if (!settings.IsSupported()) {
        throw std::invalid_argument("[BoardSettingsVariable] - default board size " +
                                    std::to_string(settings.Rows) + " x " + std::to_string(settings.Columns) +
                                    " is outside 3..12");
    }
    return settings;
}

} // namespace

BoardSettingsVariable::BoardSettingsVariable(std::string key, BoardSettings defaultValue)
    : ReactiveVariable_CustomSerialized(std::move(key), RequireSupported(defaultValue)) {}

const BoardSettings& BoardSettingsVariable::UsableValue() const {
    const std::optional<BoardSettings>& held = Value();
    // The default can be dereferenced here because the constructor checked it. A held 2 x 5 gives
    // the default, as 2 is below the minimum of 3.
    return held && held->IsSupported() ? *held : *DefaultValue();
}

TALLYWORKS_JSON_RECORD_DEFINE(BoardSettings, Rows, Columns)
