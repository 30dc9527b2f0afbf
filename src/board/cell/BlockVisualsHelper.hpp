#pragma once

namespace Kestrion::Tallyworks::ScriptableObjects {
class PossibleValuesScriptableObject;
}

namespace Kestrion::Tallyworks::Board {
class BoardReferencesKeeper;
}

namespace Kestrion::Tallyworks::Board::Cell {

// Where the blocks' labels and colours come from. For now it knows the value table only;
// colours are to come.
class BlockVisualsHelper {
public:
    static void Init(const BoardReferencesKeeper& referencesKeeper);
    static bool Initialized() { return _initialized; }
    static const ScriptableObjects::PossibleValuesScriptableObject* PossibleValues() {
        return _possibleValues;
    }

private:
    inline static const ScriptableObjects::PossibleValuesScriptableObject* _possibleValues = nullptr;
    inline static bool _initialized = false;
};

} // namespace Kestrion::Tallyworks::Board::Cell
