#pragma once

#include "engine/Component.hpp"
#include "engine/Math.hpp"
#include "engine/WeakRef.hpp"

#include <optional>
#include <string>

namespace engine {
class SceneObject;
}
namespace engine::ui {
class Label;
}

// A floating message ("Not enough diamonds"): a copy of a text template rises from a start
// point and fades away. The referencer on a screen hands it its template and parent.
class ScreenMessage {
public:
    struct Look {
        engine::Vector3 startPosition;
        float movingSize = 120.0f;
        engine::Vector3 direction{0, 1, 0};
        float startAlpha = 1.0f;
        float endAlpha = 0.8f;
        float movingTime = 1.5f;
        float fadePercent = 0.25f;
        engine::Color color = engine::Color::White();
        int fontSize = 40;
    };

    explicit ScreenMessage(Look look) : _look(look) {}

    void SetTemplate(engine::ui::Label* messageObject, engine::SceneObject* parent);
    // The copy shown, or null without a template.
    engine::ui::Label* ShowMessage(const std::string& text, std::optional<engine::Color> color = std::nullopt,
                                   std::optional<int> fontSize = std::nullopt);
    engine::ui::Label* ShowRedMessage(const std::string& text) {
        return ShowMessage(text, engine::Color{1, 0, 0, 1});
    }

private:
    Look _look;
    engine::WeakRef<engine::ui::Label> _messageObject;
    engine::WeakRef<engine::SceneObject> _parent;
};

// Gives its screen message the first text below it as the template and itself as the
// parent, when it wakes.
class ScreenMessageReferencer : public engine::Component {
public:
    explicit ScreenMessageReferencer(ScreenMessage& screenMessage) : _screenMessage(screenMessage) {}

protected:
    void Awake() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    ScreenMessage& _screenMessage;
};
