#pragma once

#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <optional>
#include <string>

// The board size. The layout divides by it and the grids are allocated from it, so only
// sizes from kMinSize to kMaxSize each way are ever used for a board.
struct BoardSettings {
    static constexpr int kMinSize = 3;
    static constexpr int kMaxSize = 12;

    int Rows = 0;
    int Columns = 0;

    bool IsSupported() const {
        return Rows >= kMinSize && Rows <= kMaxSize && Columns >= kMinSize && Columns <= kMaxSize;
    }
    friend bool operator==(const BoardSettings&, const BoardSettings&) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(BoardSettings)

// The persisted board size, stored as {"Rows":7,"Columns":5}.
class BoardSettingsVariable
    : public ReactiveVariable_CustomSerialized<std::optional<BoardSettings>,
                                               CustomSerializer_JSONRecord<BoardSettings>> {
public:
    // Throws std::invalid_argument for a default of an unsupported size: the default is
    // what every bad stored or remote size falls back to.
    BoardSettingsVariable(std::string key, BoardSettings defaultValue);

    // The held size when it is supported, otherwise the default.
    const BoardSettings& UsableValue() const;
};
