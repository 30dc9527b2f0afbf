#pragma once

#include "engine/render/DrawList.hpp"

class IntVariable;

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Label;
}
namespace Kestrion::Tallyworks::UI {
class DisplayBlockHelper;
}

namespace app {

// The board's block look for blocks drawn elsewhere.
struct BlockTile {
    // Gives `object`, which has its rect, the tile, its gradient and the number, sized for
    // a tile `edge` units wide; with `power`, the block follows that variable.
    static Kestrion::Tallyworks::UI::DisplayBlockHelper& AddTo(engine::SceneObject& object, float edge,
                                                               IntVariable* power);
    // The bold number of a tile `edge` units wide; long numbers shrink to fit the face.
    static engine::ui::Label& AddNumber(engine::SceneObject& object, float edge);
    // The tile the top value shows in place of its number.
    static engine::render::SpritePtr InfinityPicture();
};

} // namespace app
