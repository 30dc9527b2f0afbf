#pragma once

#include "engine/Component.hpp"
#include "engine/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"

// One hole shape of the highlighter, pooled: a switched-off image (its sprite gives the
// shape) in a rect under the fader's cut-out parent.
class HighlighterMask : public engine::Component {
public:
    engine::ui::Image* image() const { return Owner().GetComponent<engine::ui::Image>(); }
    engine::ui::RectTransform* rectTransform() const {
        return Owner().GetComponent<engine::ui::RectTransform>();
    }

protected:
    unsigned Updates() const override { return kNoUpdates; }
};
