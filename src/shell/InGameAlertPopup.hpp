#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "shell/InGameAlertSystemData.hpp"

#include <functional>
#include <string_view>

class BoolVariable;
namespace engine::ui {
class Button;
class CanvasGroup;
class GraphicRaycaster;
class Label;
} // namespace engine::ui

// The in-game alert's popup: a title, a text, a primary button that may open a link and a
// secondary one shown only with a link. It lives across scenes and shows at the first
// trigger of the alert (or at once when one came before it was made).
class InGameAlertPopup : public engine::Component {
public:
    static constexpr float kDefaultFadeDuration = 0.5f;

    struct Parts {
        BoolVariable* isShowing = nullptr;
        engine::ui::GraphicRaycaster* graphicRaycaster = nullptr;
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        engine::ui::Label* headerText = nullptr;
        engine::ui::Label* contentText = nullptr;
        engine::ui::Button* primaryButton = nullptr;
        engine::ui::Label* primaryButtonText = nullptr;
        engine::ui::Button* secondaryButton = nullptr;
        engine::ui::Label* secondaryButtonText = nullptr;
        float fadeDuration = kDefaultFadeDuration;
        // Opens an address in the system browser.
        std::function<void(std::string_view url)> openUrl;
    };

    explicit InGameAlertPopup(Parts parts) : _parts(std::move(parts)) {}

    // Only a web address is opened: the record comes from outside, and any other scheme
    // (a file, an app's own) could start something the player never chose.
    static bool IsWebLink(std::string_view url);

    void SetData(const InGameAlertSystemData& data, std::string_view language);
    void ShowInGameAlert();
    void ToggleInGameAlert(bool isActive);
    void PrimaryButton();
    void SecondaryButton();
    // A tap outside the panel.
    void Close();

    const InGameAlertSystemData& Data() const { return data; }

protected:
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    static void Report(const char* status);

    Parts _parts;
    InGameAlertSystemData data;
    engine::tween::Tween _fadingTween;
};
