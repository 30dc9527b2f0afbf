#pragma once

#include "engine/Callback.hpp"
#include "engine/Component.hpp"
#include "framework/localization/TextCase.hpp"
#include "framework/variables/SystemLanguage.hpp"

#include <optional>
#include <string>

namespace engine::ui {
class Label;
}
class LocalizationSystem;

// Shows the text of a key on a label in the current language and keeps it current: while
// enabled it re-applies whenever the language changes (from the language variable's
// deferred notification) and, when the system was not ready yet, once it becomes ready.
// With changeFont the label also takes the font the language asks for instead of its
// default font.
//
// Engine labels draw every text with the engine's one face and carry no font of their own
// yet, so the font chosen is kept here (font()) for whoever draws the label.
class LocalizedTextWithKeySelection : public engine::Component {
public:
    LocalizedTextWithKeySelection(engine::ui::Label& label, LocalizationSystem& localizationSystem,
                                  std::string localizationKey, TextCase textCase = TextCase::AsIs,
                                  bool changeFont = false, std::string defaultFont = {});

    const std::string& LocalizationKey() const { return _localizationKey; }
    // Re-applies at once while the component is enabled and the system ready.
    void SetLocalizationKey(std::string key);

    void ApplyLocalization();

    // The default font, or the one the language asks for once applied with changeFont.
    const std::string& font() const { return _font; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return kNoUpdates; }

    // The value the localized text is formatted with, for the variants that have one.
    virtual std::optional<std::string> Parameter() const { return std::nullopt; }
    // Re-applies when it was applied before; for variants whose value changed.
    void Reapply();
    // ApplyLocalization as a callback that matches itself, for subscribe and unsubscribe pairs.
    engine::Callback<void()> ApplyLocalizationCallback() {
        return engine::Bind<&LocalizedTextWithKeySelection::ApplyLocalization>(this);
    }

private:
    void CheckFont();

    engine::ui::Label& _label;
    LocalizationSystem& _localizationSystem;
    TextCase _textCase;
    bool _changeFont;
    std::string _localizationKey;
    bool _subscribed = false;
    SystemLanguage _lastLanguageApplied = SystemLanguage::English;
    bool _isApplied = false;
    std::string _defaultFont;
    std::string _font;
};

// The same label; screens use either name.
class LocalizedText : public LocalizedTextWithKeySelection {
public:
    using LocalizedTextWithKeySelection::LocalizedTextWithKeySelection;
};
