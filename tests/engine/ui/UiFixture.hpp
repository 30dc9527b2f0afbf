#pragma once

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/EngineFixture.hpp"

#include <string>

namespace testsupport {

// An engine with a 1080 × 1920 screen (one pixel per reference unit unless a test
// changes the screen) and helpers that build canvases and boxes.
class UiFixture : public EngineFixture {
protected:
    UiFixture() { engine::Screen::Set(1080, 1920); }
    ~UiFixture() override { engine::Screen::Set(1080, 1920); }

public:
    engine::SceneObject& MakeCanvas(std::string name, int sortingOrder = 0) {
        engine::SceneObject& object = scene().CreateObject(std::move(name));
        object.AddComponent<engine::ui::RectTransform>();
        object.AddComponent<engine::ui::Canvas>().SetSortingOrder(sortingOrder);
        object.AddComponent<engine::ui::GraphicRaycaster>();
        return object;
    }

    // A box of `size` whose centre sits `centre` units from its parent's bottom-left.
    static engine::SceneObject& MakeBox(engine::SceneObject& parent, std::string name, engine::Vector2 centre,
                                        engine::Vector2 size) {
        engine::SceneObject& object = parent.CreateChild(std::move(name));
        auto& rect = object.AddComponent<engine::ui::RectTransform>();
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetAnchoredPosition(centre);
        rect.SetSizeDelta(size);
        object.AddComponent<engine::ui::Image>();
        return object;
    }

    static engine::ui::RectTransform& RectOf(engine::SceneObject& object) {
        return *object.GetComponent<engine::ui::RectTransform>();
    }
};

} // namespace testsupport
