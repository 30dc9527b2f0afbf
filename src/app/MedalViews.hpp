#pragma once

#include "progression/MedalsManager.hpp"

class IntVariable;

namespace engine {
class SceneObject;
}
namespace Kestrion::Tallyworks::UI {
class UI_MedalView;
}

namespace app {

// The medals' pictures in data/medals/, as tools/make-medals.py draws them.
MedalsManager MedalPictures();

// A medal filling `slot`, laid out in fractions of it, so that it reads at any size and
// keeps its shape when it moves to a slot of another size (the level-up popup borrows
// the level bar's). It draws the level it is asked to.
Kestrion::Tallyworks::UI::UI_MedalView& AddMedalView(engine::SceneObject& slot, const MedalsManager& medals);

} // namespace app
