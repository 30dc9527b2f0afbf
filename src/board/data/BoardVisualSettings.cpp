/*
 * Reads the look of the game screen from a JSON string or from the designers' table in the
 * resources, and puts both through one check, so a caller gets a complete record or nothing. The
 * check logs nothing for a record that is already absent; reporting that is left to the step that
 * read it.
 */
#include "board/data/BoardVisualSettings.hpp"

#include "framework/logging/LogChannel.hpp"
#include "framework/serializers/DesignerTable.hpp"
#include "framework/serializers/JsonRecord.hpp"

#include <initializer_list>

namespace Kestrion::Tallyworks::Board::Data {
namespace {

constexpr const char* kOwner = "BoardVisualSettings";

std::optional<BoardVisualSettings> Checked(std::optional<BoardVisualSettings> settings) {
    if (!settings) {
        return settings;
    }
    // ConnectorHeightOffset is not in this list, so an offset of -5 passes, while a ConnectorWidth
    // of -5 refuses the whole record.
    for (const float value :
         {settings->GradientPower, settings->ConnectorWidth, settings->ColumnsSpacing,
          settings->TopElementsHeight, settings->MergeDuration, settings->ComboEffectDuration,
          settings->AwardDiamondsEffectDuration, settings->FadeDuration, settings->BlockSizeMultiplier}) {
        // The negated form also refuses NaN, which fails the >= test; value < 0 would let it
        // through. Zero passes.
        if (!(value >= 0.0f)) {
            CoreLogger::Error("the board visuals hold a negative value", {kOwner});
            return std::nullopt;
        }
    }
    return settings;
}

} // namespace

std::optional<BoardVisualSettings> BoardVisualSettings::FromJson(std::string_view text) {
    std::optional<BoardVisualSettings> settings = JsonRecordDetail::Read<BoardVisualSettings>(text);
    if (!settings) {
        CoreLogger::Error("the board visuals are unreadable", {kOwner});
    }
    return Checked(std::move(settings));
}

std::optional<BoardVisualSettings> BoardVisualSettings::Load(const engine::Resources& resources) {
    return Checked(LoadDesignerTable<BoardVisualSettings>(resources, kResourceName, kOwner));
}

TALLYWORKS_JSON_RECORD_DEFINE(BoardVisualSettings, BoardBackgroundColor, GradientPower, ConnectorWidth,
                              ConnectorHeightOffset, ColumnsSpacing, TopElementsHeight, MergeDuration,
                              ComboEffectDuration, AwardDiamondsEffectDuration, FadeDuration,
                              BlockSizeMultiplier)

} // namespace Kestrion::Tallyworks::Board::Data
