#pragma once

#include "engine/Callback.hpp"
#include "framework/logging/CompositeFormat.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/variables/DisplayStringValueScriptableObject.hpp"
#include "framework/variables/TypedVariables.hpp"
#include "shell/uitools/TextElement.hpp"

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

// The one way a label shows a variable: while enabled, the text on its object is the
// variable's value as text (a score in the score format), placed into the context
// format ("BEST {0}") when there is one.
template <class V>
class UIText_VariableDisplay : public TextElement {
    static_assert(std::is_base_of_v<DisplayStringValueScriptableObject, V>);

public:
    explicit UIText_VariableDisplay(V& variable, std::string context = {})
        : _variable(variable), _context(std::move(context)) {}

    // A context made of fixed text before the value, its braces kept as they are.
    static std::string Caption(std::string_view text) {
        std::string context;
        for (const char c : text) {
            context += c;
            if (c == '{' || c == '}') {
                context += c;
            }
        }
        return context + "{0}";
    }

protected:
    void OnEnable() override {
        _variable.OnDisplayValueChanged().Add(engine::Bind<&UIText_VariableDisplay::Show>(this));
        Show();
    }
    void OnDisable() override {
        _variable.OnDisplayValueChanged().Remove(engine::Bind<&UIText_VariableDisplay::Show>(this));
    }

private:
    void Show() {
        std::string value = _variable.DisplayValue();
        if (_context.empty()) {
            SetText(std::move(value));
            return;
        }
        const std::array<std::string, 1> arguments{value};
        try {
            SetText(CompositeFormat::Format(_context, arguments));
        } catch (const std::invalid_argument& error) {
            UILogger::Warn("bad context '" + _context + "': " + error.what(), {"UIText_VariableDisplay"});
            SetText(std::move(value));
        }
    }

    V& _variable;
    std::string _context;
};

class UIText_VariableDisplay_Int : public UIText_VariableDisplay<IntVariable> {
public:
    using UIText_VariableDisplay::UIText_VariableDisplay;
};

class UIText_VariableDisplay_Float : public UIText_VariableDisplay<FloatVariable> {
public:
    using UIText_VariableDisplay::UIText_VariableDisplay;
};

class UIText_VariableDisplay_String : public UIText_VariableDisplay<StringVariable> {
public:
    using UIText_VariableDisplay::UIText_VariableDisplay;
};
