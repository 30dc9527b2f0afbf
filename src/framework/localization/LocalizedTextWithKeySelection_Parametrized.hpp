#pragma once

#include "framework/localization/LocalizedTextWithKeySelection.hpp"

#include <string>
#include <utility>

// A localized label whose text is filled with one value set by code ("{0} left").
template <class Base>
class ParametrizedLocalizedText : public Base {
public:
    ParametrizedLocalizedText(engine::ui::Label& label, LocalizationSystem& localizationSystem,
                              std::string localizationKey, std::string parameter,
                              TextCase textCase = TextCase::AsIs, bool changeFont = false,
                              std::string defaultFont = {})
        : Base(label, localizationSystem, std::move(localizationKey), textCase, changeFont,
               std::move(defaultFont)),
          _parameter(std::move(parameter)) {}

    const std::string& parameter() const { return _parameter; }
    // A label already showing its text shows the new value at once.
    void SetParameter(std::string parameter) {
        _parameter = std::move(parameter);
        this->Reapply();
    }

protected:
    std::optional<std::string> Parameter() const override { return _parameter; }

private:
    std::string _parameter;
};

using LocalizedTextWithKeySelection_Parametrized = ParametrizedLocalizedText<LocalizedTextWithKeySelection>;
// Its format text plays the same part as the parameter of the others.
using LocalizedTextWithKeySelection_Formatted = ParametrizedLocalizedText<LocalizedTextWithKeySelection>;
using LocalizedText_Parametrized = ParametrizedLocalizedText<LocalizedText>;
