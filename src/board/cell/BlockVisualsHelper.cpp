/*
 * Turns a power of two into what a block shows, and applies it to the label, tile and gradient
 * handed in. Paint is the way in for drawing: it asks the lookups below for label, colours and
 * gradient flag, then sets the parts. The lookups read the tables that Init stored in the current
 * context, so Init has to run in that context first. Until then they log an error and return
 * neutral values, which Paint draws like ordinary ones.
 */
#include "board/cell/BlockVisualsHelper.hpp"

#include "board/BoardReferencesKeeper.hpp"
#include "board/cell/BlockColors_Configurable.hpp"
#include "board/data/PossibleValuesScriptableObject.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Gradient.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "framework/logging/LogChannel.hpp"

#include <algorithm>

namespace Kestrion::Tallyworks::Board::Cell {
namespace {

void SetGradientEnabled(engine::ui::Gradient* gradient, bool enabled) {
    if (gradient != nullptr) {
        gradient->SetEnabled(enabled);
    }
}

} // namespace

BlockVisualsHelper::Painted BlockVisualsHelper::Paint(const Face& face, int powerOfTwo) {
    const std::string displayValue = GetBlockDisplayValue(powerOfTwo);
    // The special value is recognised by its label, not by its power, so the entry in the value
    // table decides which power is drawn as a picture. An empty label counts as an ordinary one.
    const bool infinity = displayValue == kInfinityDisplayValue;
    if (face.text != nullptr) {
        face.text->SetText(displayValue);
        face.text->SetColor(GetBlockTextColor(powerOfTwo).ToColor());
        face.text->Owner().SetActive(!infinity);
    }
    Painted painted{GetBlockBackgroundColor(powerOfTwo).ToColor(), std::nullopt};
    const bool gradients = GradientStatus();
    if (gradients) {
        painted.gradientBase = painted.blockColor;
        if (face.gradient != nullptr) {
            // The power is the share of the way to white: at 0.25 a channel of 0.4 becomes 0.4 +
            // 0.6 * 0.25 = 0.55. The clamp keeps a template's value from overshooting either
            // colour.
            const float power = std::clamp(face.gradientPower, 0.0f, 1.0f);
            face.gradient->SetColors(painted.blockColor,
                                     engine::Color::Lerp(painted.blockColor, engine::Color::White(), power));
            // Toggling the effect makes it redraw.
            SetGradientEnabled(face.gradient, false);
            SetGradientEnabled(face.gradient, true);
        }
    } else {
        SetGradientEnabled(face.gradient, false);
    }
    // This has to follow the gradient branch, which may just have switched the gradient on. The
    // gradient base keeps the table's colour here, while the block colour turns white.
    if (infinity) {
        painted.blockColor = engine::Color::White();
        SetGradientEnabled(face.gradient, false);
    }
    if (face.background != nullptr) {
        // A pooled view goes through many values: the picture must not outlive the one
        // it shows.
        face.background->SetOverrideSprite(infinity ? face.infinitySprite : nullptr);
        // With a gradient in use the tile's own colour is left alone, since the gradient carries
        // the block's colour. The picture gets white, so that it is not tinted.
        if (infinity || !gradients) {
            face.background->SetColor(painted.blockColor);
        }
    }
    return painted;
}

void BlockVisualsHelper::Init(const BoardReferencesKeeper& referencesKeeper) {
    Init(referencesKeeper.PossibleValues(), referencesKeeper.BlockColorsConfigurable());
}

// One table is enough to count as initialised; a lookup that needs the other one then takes its
// own error branch.
void BlockVisualsHelper::Init(const ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
                              const BlockColorsVariable* blockColors) {
    // Given no tables at all it is reset, and the next block drawn outside a board
    // initialises it again with its own.
    engine::ContextSlot<Tables>() =
        Tables{possibleValues, blockColors, possibleValues != nullptr || blockColors != nullptr};
}

std::string BlockVisualsHelper::GetBlockDisplayValue(int key) {
    const Tables tables = CurrentTables();
    if (!tables.initialized) {
        CoreLogger::Error("BlockVisuals not initialized");
        return {};
    }
    if (tables.possibleValues == nullptr) {
        CoreLogger::Error("Invalid possible values");
        return {};
    }
    const ScriptableObjects::PossibleValue* value = tables.possibleValues->Find(key);
    return value != nullptr ? value->DisplayValue : std::string{};
}

Color32 BlockVisualsHelper::GetBlockBackgroundColor(int key) {
    return GetColor(key, Channel::Background);
}

Color32 BlockVisualsHelper::GetBlockTextColor(int key) {
    return GetColor(key, Channel::Text);
}

// Both colours fall back to white without rows: a remote table may arrive empty, and the
// background is read inside every refill, where a remainder by zero would be fatal.
Color32 BlockVisualsHelper::GetColor(int key, Channel channel) {
    const Tables tables = CurrentTables();
    if (!tables.initialized) {
        CoreLogger::Error("BlockVisuals not initialized");
        return Color32::White();
    }
    if (tables.blockColors == nullptr || !tables.blockColors->Value() ||
        tables.blockColors->Value()->Colors.empty()) {
        CoreLogger::Error("BlockColorsConfigurable not assigned or null");
        return Color32::White();
    }
    const std::vector<BlockDisplayDetails>& rows = tables.blockColors->Value()->Colors;
    // Power 1 takes row 0. With 12 rows, power 12 takes row 11 and power 13 starts again at row 0.
    // The remainder keeps the sign of the key in C++, so power 0 gives -1, which is logged and
    // drawn with row 0.
    int index = (key - 1) % static_cast<int>(rows.size());
    if (index < 0) {
        CoreLogger::Error("Requesting color for key: " + std::to_string(key));
        index = 0;
    }
    const BlockDisplayDetails& row = rows[static_cast<std::size_t>(index)];
    return channel == Channel::Background ? row.BackgroundColor : row.TextColor;
}

bool BlockVisualsHelper::GradientStatus() {
    const Tables tables = CurrentTables();
    if (!tables.initialized) {
        CoreLogger::Error("BlockVisuals not initialized");
        return true;
    }
    // Unlike the colours, the flag does not need any rows: an empty colour table still decides
    // whether gradients are used.
    if (tables.blockColors == nullptr || !tables.blockColors->Value()) {
        CoreLogger::Error("Invalid _blockColorsConfigurable");
        return true;
    }
    return tables.blockColors->Value()->GradientStatus;
}

} // namespace Kestrion::Tallyworks::Board::Cell
