#pragma once

#include "engine/Math.hpp"
#include "engine/render/DrawList.hpp"
#include "framework/localization/TextCase.hpp"

#include <string>
#include <string_view>

class DisplayStringValueScriptableObject;
class LocalizationSystem;

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Button;
class Canvas;
class Image;
class Label;
class RectTransform;
} // namespace engine::ui

// The few shapes every scene of the game is built from.
namespace app::ui_parts {

// Every canvas of the game is laid out on a 720-unit-wide screen and matches the width,
// so screens and the board share one scale.
inline constexpr engine::Vector2 kCanvasReference{720, 1280};

// The colours of the screens around the blocks.
inline constexpr engine::Color kGold{1.0f, 0.84f, 0.29f, 1};
// A step forward: a new game, an OK.
inline constexpr engine::Color kGreen{46 / 255.0f, 204 / 255.0f, 113 / 255.0f, 1};
// Picking up where one left off, and the answers of a question.
inline constexpr engine::Color kBlue{52 / 255.0f, 152 / 255.0f, 219 / 255.0f, 1};
// The quieter choices, beside or under a main one.
inline constexpr engine::Color kQuiet{60 / 255.0f, 68 / 255.0f, 112 / 255.0f, 1};
// Prices in diamonds.
inline constexpr engine::Color kDiamond{0.45f, 0.9f, 1.0f, 1.0f};

// A root canvas of the scene, drawn in `sortingOrder` and taking the pointer, with the
// group its screen's fades need.
engine::ui::Canvas& AddCanvas(engine::Scene& scene, std::string name, int sortingOrder);
// A rect hung from the top edge of its parent: the layout places these by counting down
// from the top.
engine::ui::RectTransform& TopAnchored(engine::SceneObject& object);
// A rect that fills its parent.
engine::ui::RectTransform& Stretched(engine::SceneObject& object);
// The child "Content" that fills a canvas, which its screen or popup shows and hides.
engine::SceneObject& AddContent(engine::SceneObject& canvas);
// A rect of a fixed size whose centre hangs `fromTop` units below its parent's top edge.
engine::ui::RectTransform& Centred(engine::SceneObject& object, engine::Vector2 size, float fromTop);
engine::render::SpritePtr RoundedRect(float radius);
engine::render::SpritePtr VerticalGradient(engine::Color top, engine::Color bottom);
// A centred label filling the given anchors of its parent; it never takes the pointer.
engine::ui::Label& AddLabel(engine::SceneObject& parent, std::string name, float size,
                            engine::Vector2 anchorMin, engine::Vector2 anchorMax);
// A centred label in a rect of `rectSize` whose centre hangs `fromTop` units below its
// parent's top edge.
engine::ui::Label& AddLabelAt(engine::SceneObject& parent, std::string name, float size,
                              engine::Vector2 rectSize, float fromTop);
// Keeps the label on the text of `key` in the current language; without the
// localization system it shows the key.
void Localize(engine::ui::Label& label, LocalizationSystem* localization, std::string key,
              TextCase textCase = TextCase::AsIs);
// Keeps the label on the display text of a shared variable, after a fixed caption, while
// the label is enabled.
void ShowVariable(engine::ui::Label& label, DisplayStringValueScriptableObject& variable,
                  std::string_view caption = {});

// A rounded button of the given size with a bold caption over its whole face.
struct ButtonParts {
    engine::SceneObject& object;
    engine::ui::Button& button;
    engine::ui::Label& caption;
};
// Turns `object`, which has a rect of that size, into the button.
ButtonParts MakeButton(engine::SceneObject& object, engine::Vector2 size, engine::Color color);
// A new button centred `fromTop` units below its parent's top edge.
ButtonParts AddButton(engine::SceneObject& parent, std::string name, engine::Vector2 size, float fromTop,
                      engine::Color color);

} // namespace app::ui_parts
