#pragma once

#include "engine/SceneObject.hpp"
#include "engine/Screen.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "support/EngineFixture.hpp"

#include <string>

namespace uitoolstest {

// A scroll view of 1080 × 1000 units centred on a full-screen canvas, its content
// anchored at the viewport's top with the pivot at its own top.
class ListFixture : public testsupport::EngineFixture {
protected:
    static constexpr float kViewportHeight = 1000.0f;

    ListFixture() { engine::Screen::Set(1080, 1920); }

    engine::SceneObject& MakeScrollView(bool active = true) {
        engine::SceneObject& canvas = scene().CreateObject("Canvas");
        canvas.AddComponent<engine::ui::RectTransform>();
        canvas.AddComponent<engine::ui::Canvas>();
        canvas.AddComponent<engine::ui::GraphicRaycaster>();
        engine::SceneObject& list = canvas.CreateChild("List", active);
        auto& rect = list.AddComponent<engine::ui::RectTransform>();
        rect.SetSizeDelta({1080.0f, kViewportHeight});
        list.AddComponent<engine::ui::Mask>();
        scroll = &list.AddComponent<engine::ui::ScrollRect>();
        scroll->SetInertia(false);
        engine::SceneObject& holder = list.CreateChild("Content");
        content = &holder.AddComponent<engine::ui::RectTransform>();
        content->SetAnchors({0.0f, 1.0f}, {1.0f, 1.0f});
        content->SetPivot({0.5f, 1.0f});
        content->SetSizeDelta({0.0f, 0.0f});
        scroll->SetContent(content);
        return list;
    }

    // Where a rect's centre sits in the viewport's space (y up, 0 at its middle).
    float ViewY(const engine::ui::RectTransform& rect) const {
        return scroll->Rect()->InverseTransformPoint(rect.Position()).y;
    }

    engine::ui::ScrollRect* scroll = nullptr;
    engine::ui::RectTransform* content = nullptr;
};

} // namespace uitoolstest
