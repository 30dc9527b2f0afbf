#pragma once

#include "engine/Component.hpp"
#include "engine/WeakRef.hpp"

#include <string>

namespace engine::ui {
class Label;
}

// A component that writes the text on its own object.
class TextElement : public engine::Component {
public:
    // The label on the same object, looked up on first use; null when there is none.
    engine::ui::Label* ThisText();
    void SetText(std::string text);

protected:
    unsigned Updates() const override { return kNoUpdates; }

private:
    engine::WeakRef<engine::ui::Label> _text;
};
