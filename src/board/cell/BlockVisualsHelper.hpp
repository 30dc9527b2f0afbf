#pragma once

#include "board/cell/BlockColors.hpp"

#include <string>

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}

namespace Kestrion::Tallyworks::Board::Cell {

// Where every block display takes a power's label and colours: the value table and the
// remote-configured colour table. Every lookup logs and falls back (white, empty text,
// gradient on) rather than failing, so a bad table never stops a board from drawing.
class BlockVisualsHelper {
public:
    static void Init(const BoardReferencesKeeper& referencesKeeper);
    static void Init(const ScriptableObjects::PossibleValuesScriptableObject* possibleValues,
                     const BlockColorsVariable* blockColors);
    static bool Initialized() { return _initialized; }
    static const ScriptableObjects::PossibleValuesScriptableObject* PossibleValues() {
        return _possibleValues;
    }
    // The label of a power; empty, after logging an error, without a table or an entry.
    static std::string GetBlockDisplayValue(int key);
    // The colour rows cycle from power 1 (the number 2) on.
    static Color32 GetBlockBackgroundColor(int key);
    static Color32 GetBlockTextColor(int key);
    static bool GradientStatus();

private:
    enum class Channel { Background, Text };
    static Color32 GetColor(int key, Channel channel);

    inline static const ScriptableObjects::PossibleValuesScriptableObject* _possibleValues = nullptr;
    inline static const BlockColorsVariable* _blockColorsConfigurable = nullptr;
    inline static bool _initialized = false;
};

} // namespace Kestrion::Tallyworks::Board::Cell
