#pragma once

#include "framework/events/EventAsset.hpp"

#include <functional>
#include <string>
#include <utility>
#include <vector>

enum class GenericButtonColor { None = 0, Green = 1, Blue = 2, Red = 3 };

// One button of a generic popup: its text, what pressing it does, and its colour.
struct GenericPopupButton {
    GenericPopupButton(std::string text_, std::function<void()> action_,
                       GenericButtonColor color_ = GenericButtonColor::None)
        : color(color_), text(std::move(text_)), action(std::move(action_)) {}

    GenericButtonColor color;
    std::string text;
    std::function<void()> action;
};

// Asks the UI for a generic popup: title, text and buttons.
class PopupEvent : public Event_T3<std::string, std::string, std::vector<GenericPopupButton>> {};
