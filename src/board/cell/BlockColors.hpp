#pragma once

#include "engine/Math.hpp"
#include "framework/serializers/CustomSerializer_JSONRecord.hpp"
#include "framework/variables/ReactiveVariable_CustomSerialized.hpp"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Resources;
}

namespace Kestrion::Tallyworks::Board::Cell {

// A colour of four bytes, as designers and remote configuration write it.
struct Color32 {
    std::uint8_t r = 255;
    std::uint8_t g = 255;
    std::uint8_t b = 255;
    std::uint8_t a = 255;

    static constexpr Color32 White() { return {}; }
    engine::Color ToColor() const {
        return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
                static_cast<float>(b) / 255.0f, static_cast<float>(a) / 255.0f};
    }
    friend constexpr bool operator==(Color32, Color32) = default;
};
TALLYWORKS_JSON_RECORD_DECLARE(Color32)

struct BlockDisplayDetails {
    Color32 BackgroundColor;
    Color32 TextColor;
};
TALLYWORKS_JSON_RECORD_DECLARE(BlockDisplayDetails)

// The look of every power: one row per power, starting at the number 2 and cycling.
struct BlockColors {
    static constexpr std::string_view kResourceName = "tables/BlockColors";

    bool GradientStatus = false;
    std::vector<BlockDisplayDetails> Colors;

    // The designers' table; nothing, after logging an error, when it is missing or unreadable.
    static std::optional<BlockColors> Load(const engine::Resources& resources);
};
TALLYWORKS_JSON_RECORD_DECLARE(BlockColors)

// The persisted colour table, stored as its JSON record.
class BlockColorsVariable
    : public ReactiveVariable_CustomSerialized<std::optional<BlockColors>,
                                               CustomSerializer_JSONRecord<BlockColors>> {
public:
    using ReactiveVariable_CustomSerialized::ReactiveVariable_CustomSerialized;
};

} // namespace Kestrion::Tallyworks::Board::Cell
