#pragma once

#include "engine/Component.hpp"
#include "engine/render/DrawList.hpp"

#include <string>

class TWTutorialTextContainer;

// The speech bubble: two faces that take turns, so that a new text grows in as the old
// one vanishes.
class TWTutorialTextPanel : public engine::Component {
public:
    TWTutorialTextPanel(TWTutorialTextContainer& textContainer1, TWTutorialTextContainer& textContainer2,
                        float textPanelScaleDuration);

    void SetData(const std::string& text, engine::render::SpritePtr image);
    void HideImmediately();
    // 0 before the first text, then 1 or 2.
    int ActiveContainer() const { return _activeContainer; }

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    TWTutorialTextContainer& _textContainer1;
    TWTutorialTextContainer& _textContainer2;
    float _textPanelScaleDuration;
    int _activeContainer = 0;
};
