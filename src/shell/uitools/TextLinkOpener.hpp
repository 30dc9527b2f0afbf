#pragma once

#include "engine/ui/PointerEventData.hpp"
#include "shell/uitools/TextElement.hpp"

#include <functional>
#include <string>

// Tells which link of its text a click landed on: the <link="ID"> markup of the label
// on its object. It opens nothing itself; the scene decides what an id opens.
class TextLinkOpener : public TextElement, public engine::ui::IPointerClickHandler {
public:
    std::function<void(const std::string& linkId)> onLinkIntersected;

    void OnPointerClick(engine::ui::PointerEventData& data) override;
};
