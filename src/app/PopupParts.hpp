#pragma once

#include "engine/Math.hpp"
#include "shell/ui/UIBehaviour.hpp"

#include <functional>
#include <string>

class UIStateBase;

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Label;
}

// The pieces every popup of the game is built from (PopupViews.cpp).
namespace app {

class GameRoot;

// Where a text sits on its panel: its font size, how far its centre hangs below the
// panel's top edge, and the height of its rect.
struct TextSlot {
    float size;
    float fromTop;
    float height;
};

struct PopupFrame {
    engine::SceneObject& canvas;
    engine::SceneObject& panel;
};

struct QueuedPopupParts {
    engine::SceneObject& canvas;
    engine::ui::Label& text;
    // Where the block or medal goes, in a spotlight ringed in gold.
    engine::SceneObject& subject;
};

// A popup's canvas with the screen dimmed behind a rounded panel in its middle; the dim
// takes every press that misses the panel, so nothing under the popup can be touched.
PopupFrame AddPopupFrame(engine::Scene& scene, std::string name, int sortingOrder, engine::Vector2 panelSize);
// A label across the panel, shrinking to fit.
engine::ui::Label& AddPanelText(engine::SceneObject& panel, std::string name, TextSlot slot);
// The panel's title, "Title": bold and gold; with a key, its text in capitals.
engine::ui::Label& AddPanelTitle(engine::SceneObject& panel, TextSlot slot);
engine::ui::Label& AddPanelTitle(engine::SceneObject& panel, TextSlot slot, GameRoot& root, std::string key);
// A popup shown under `state`, with the popups' fade.
UIBehaviourSettings PopupSettings(GameRoot& root, UIStateBase& state);
// The back key presses the button as a tap would.
void AnswerBackKey(engine::SceneObject& button, GameRoot& root);
// The cross in the panel's top right corner that closes it; the back key presses it.
void AddCloseCross(engine::SceneObject& panel, GameRoot& root, std::function<void()> onClick);
// A queued popup's frame: its gold title, the line under it, the spotlight and the button
// that closes it (the back key presses it).
QueuedPopupParts AddQueuedPopup(engine::Scene& scene, GameRoot& root, std::string name, std::string titleKey,
                                std::string buttonName, std::string buttonKey);

} // namespace app
