#pragma once

#include "framework/localization/LocalizedTextWithKeySelection.hpp"

class DisplayStringValueScriptableObject;

// A localized label filled with the display text of a variable, re-applied whenever the
// variable changes while the label is enabled.
class LocalizedTextWithKeySelection_GenericVariable : public LocalizedTextWithKeySelection {
public:
    LocalizedTextWithKeySelection_GenericVariable(engine::ui::Label& label,
                                                  LocalizationSystem& localizationSystem,
                                                  std::string localizationKey,
                                                  DisplayStringValueScriptableObject& parameter,
                                                  TextCase textCase = TextCase::AsIs, bool changeFont = false,
                                                  std::string defaultFont = {});

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::optional<std::string> Parameter() const override;

private:
    DisplayStringValueScriptableObject& _parameter;
};
