/*
 * Builds a single screen with a title, a counter and three buttons that change it. The buttons'
 * click handlers share one Counter: Add changes the number and its text, and Bump then gives it a
 * short punch. One tween sequence collects the entrance animations while the widgets are made, so
 * the order of creation is also the order in which they appear.
 */
#include "app/DemoScene.hpp"

#include "engine/Engine.hpp"
#include "engine/Scene.hpp"
#include "engine/SceneObject.hpp"
#include "engine/tween/Tweens.hpp"
#include "engine/tween/UiTweens.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Label.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SafeArea.hpp"

#include <memory>
#include <string>

namespace app {

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;
namespace ui = engine::ui;

// Both anchors are the same point, so size is the widget's real size and position its offset from
// that point. Positive y goes up: the title, anchored to the top, sits at -200.
ui::RectTransform& Place(SceneObject& object, Vector2 anchor, Vector2 position, Vector2 size) {
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors(anchor, anchor);
    rect.SetAnchoredPosition(position);
    rect.SetSizeDelta(size);
    return rect;
}

// Unlike Place, this spreads the anchors over the whole parent with no size of its own, so the
// text fills the parent and is centred in it.
ui::Label& AddLabel(SceneObject& parent, std::string name, std::string text, float size) {
    SceneObject& object = parent.CreateChild(std::move(name));
    auto& rect = object.AddComponent<ui::RectTransform>();
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    auto& label = object.AddComponent<ui::Label>();
    label.SetText(std::move(text));
    label.SetFontSize(size);
    label.SetAlignment(engine::render::TextAlign::Center);
    // Lets a touch on the caption reach the button under it.
    label.SetRaycastTarget(false);
    return label;
}

// Label and rect have to be set before Add or Bump runs, as both use them unchecked.
struct Counter {
    int value = 0;
    ui::Label* label = nullptr;
    ui::RectTransform* rect = nullptr;
    void Add(int step) {
        value += step;
        label->SetText("Count: <b>" + std::to_string(value) + "</b>");
    }
    void Bump() {
        // A quick second press finds the last punch still running. It is killed and the scale put
        // back to 1 first, or the new punch would start from a half-grown counter and leave it at
        // the wrong size.
        engine::tween::DOKill(*rect);
        rect->SetLocalScale({1, 1, 1});
        engine::tween::DOPunchScale(*rect, {0.25f, 0.25f, 0}, 0.35f, 8, 0.6f);
    }
};

} // namespace

void BuildDemoScene(engine::Scene& scene) {
    SceneObject& canvasObject = scene.CreateObject("Canvas");
    canvasObject.AddComponent<ui::RectTransform>();
    canvasObject.AddComponent<ui::Canvas>();
    canvasObject.AddComponent<ui::GraphicRaycaster>();
    scene.GetEngine().System<ui::EventSystem>();

    SceneObject& safe = canvasObject.CreateChild("SafeArea");
    safe.AddComponent<ui::RectTransform>();
    safe.AddComponent<ui::SafeArea>();

    SceneObject& title = safe.CreateChild("Title");
    AddLabel(title, "Text", "<color=#FFD54A>Tally</color>works", 110).SetBold(true);

    // The title drops in, then the buttons pop up one after another.
    auto intro = engine::tween::Tweens::NewSequence();
    auto& titleRect = Place(title, {0.5f, 1}, {0, -200}, {900, 160});
    // Scaled to nothing until its turn in the sequence.
    titleRect.SetLocalScale({0, 0, 1});
    // Appended steps run one after another: 0.45 s for the title and 0.25 s for each of the three
    // buttons, 1.2 s in all.
    intro.Append(engine::tween::DOScale(titleRect, 1.0f, 0.45f).SetEase(engine::tween::Ease::OutBack));

    ui::RectTransform* counterRect = nullptr;
    SceneObject& counterObject = safe.CreateChild("Counter");
    counterRect = &Place(counterObject, {0.5f, 0.5f}, {0, 380}, {800, 140});
    // Shared by the buttons' handlers, which the scene outlives only at shutdown.
    auto counter = std::make_shared<Counter>();
    counter->label = &AddLabel(counterObject, "Text", "", 80);
    counter->rect = counterRect;
    // Adding 0 leaves the value alone and writes the first "Count: 0".
    counter->Add(0);

    const auto rounded = std::make_shared<engine::render::Sprite>();
    rounded->kind = engine::render::Sprite::Kind::RoundedRect;
    rounded->cornerRadius = 36;
    struct Choice {
        const char* text;
        int step;
        Color color;
    };
    const Choice choices[] = {
        {"+1", 1, {0.30f, 0.69f, 0.31f, 1}},
        {"+10", 10, {0.13f, 0.59f, 0.95f, 1}},
        {"-1", -1, {0.96f, 0.26f, 0.21f, 1}},
    };
    // Steps of 200 put the buttons at 100, -100 and -300. At 150 high they are 50 apart.
    float y = 100;
    for (const Choice& choice : choices) {
        SceneObject& button = safe.CreateChild(std::string("Button ") + choice.text);
        auto& buttonRect = Place(button, {0.5f, 0.5f}, {0, y}, {520, 150});
        buttonRect.SetLocalScale({0, 0, 1});
        intro.Append(engine::tween::DOScale(buttonRect, 1.0f, 0.25f).SetEase(engine::tween::Ease::OutBack));
        auto& image = button.AddComponent<ui::Image>();
        image.SetSprite(rounded);
        image.SetColor(choice.color);
        AddLabel(button, "Text", choice.text, 64);
        // Copied for the handler, which outlives the choices array.
        const int step = choice.step;
        button.AddComponent<ui::Button>().onClick().Add([counter, step] {
            counter->Add(step);
            counter->Bump();
        });
        y -= 200;
    }
}

} // namespace app
