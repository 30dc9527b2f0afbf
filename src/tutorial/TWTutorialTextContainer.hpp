#pragma once

#include "engine/Component.hpp"
#include "engine/render/DrawList.hpp"

#include <string>
#include <vector>

namespace engine::ui {
class Image;
class Label;
} // namespace engine::ui

// One face of the speech bubble: its texts, all showing the same string, and a logo.
class TWTutorialTextContainer : public engine::Component {
public:
    static constexpr const char* kImageLineBreaks = "\n\n\n\n";

    TWTutorialTextContainer(std::vector<engine::ui::Label*> textViews, engine::ui::Image* logoView);

    // With an image the text gets four line breaks, so that it clears the logo.
    void SetData(std::string text, engine::render::SpritePtr image);
    void Hide();

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    std::vector<engine::ui::Label*> _textViews;
    engine::ui::Image* _logoView;
};
