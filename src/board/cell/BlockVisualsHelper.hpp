#pragma once

#include "board/cell/BlockColors.hpp"
#include "engine/Context.hpp"
#include "engine/render/DrawList.hpp"

#include <optional>
#include <string>

namespace engine::ui {
class Gradient;
class Image;
class Label;
} // namespace engine::ui

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}

namespace Kestrion::Tallyworks::Board::Cell {

// Where every block display takes a power's label and colours: the value table and the
// remote-configured colour table. Every lookup logs and falls back (white, empty text,
// gradient on) rather than failing, so a bad table never stops a board from drawing. The
// tables belong to the current context (engine/Context.hpp).
class BlockVisualsHelper {
public:
    static void Init(const BoardReferencesKeeper& referencesKeeper);
    static void Init(const ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
                     const BlockColorsVariable* blockColors);
    static bool Initialized() { return CurrentTables().initialized; }
    static const ScriptableObjects::PossibleValuesScriptableObject* PossibleValues() {
        return CurrentTables().possibleValues;
    }
    // The label of a power; empty, after logging an error, without a table or an entry.
    static std::string GetBlockDisplayValue(int key);
    // The colour rows cycle from power 1 (the number 2) on.
    static Color32 GetBlockBackgroundColor(int key);
    static Color32 GetBlockTextColor(int key);
    static bool GradientStatus();

    // The parts of a drawn block: its number, its tile, the tile's gradient. Missing
    // parts are skipped.
    struct Face {
        engine::ui::Label* text = nullptr;
        engine::ui::Image* background = nullptr;
        engine::ui::Gradient* gradient = nullptr;
        engine::render::SpritePtr infinitySprite;
        float gradientPower = 0.25f;
    };
    struct Painted {
        // The block's colour, which its line and bursts take (white for the top value).
        engine::Color blockColor;
        // The base colour given to the gradient, when the tables use gradients.
        std::optional<engine::Color> gradientBase;
    };
    // Shows a power on a block's face, the same way wherever a block is drawn: its
    // number in the text colour, the tile in the background colour (a gradient from it
    // lightened towards white by the gradient power, when the tables say so), and the
    // top value as its picture without a number.
    static Painted Paint(const Face& face, int powerOfTwo);

    // The text that stands for the top value: drawn as a picture, not as a number.
    static constexpr const char* kInfinityDisplayValue = "infinity";

private:
    enum class Channel { Background, Text };
    static Color32 GetColor(int key, Channel channel);

    // The tables of the current context; none without one.
    struct Tables {
        const ScriptableObjects::PossibleValuesScriptableObject* possibleValues = nullptr;
        const BlockColorsVariable* blockColors = nullptr;
        bool initialized = false;
    };
    static Tables CurrentTables() {
        const Tables* tables = engine::FindContextSlot<Tables>();
        return tables != nullptr ? *tables : Tables{};
    }
};

} // namespace Kestrion::Tallyworks::Board::Cell
