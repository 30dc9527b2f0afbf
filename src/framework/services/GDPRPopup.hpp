#pragma once

#include "engine/Component.hpp"
#include "engine/tween/Tween.hpp"
#include "framework/events/EventAsset.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine::ui {
class CanvasGroup;
class GraphicRaycaster;
} // namespace engine::ui

// The consent popup: fades in when asked to show, opens the terms and privacy pages from
// the links of its text, and on accept tells the consent controller and fades out. Only
// the two known link ids open anything, and only on the maker's site.
class GDPRPopup : public engine::Component {
public:
    static constexpr double kDefaultFadeDuration = 0.5;

    struct Wiring {
        engine::ui::GraphicRaycaster* graphicRaycaster = nullptr;
        engine::ui::CanvasGroup* canvasGroup = nullptr;
        SimpleEvent* gdprShow = nullptr;
        SimpleEvent* onGdprAccept = nullptr;
        // The maker's web site; empty: the links open nothing.
        std::string webPagesUrl;
        std::function<bool(std::string_view url)> openUrl;
        double fadeDuration = kDefaultFadeDuration;
    };

    explicit GDPRPopup(Wiring wiring) : _wiring(std::move(wiring)) {}

    void ShowGDPR() { ToggleGDPRPopup(true); }
    void ToggleGDPRPopup(bool on);
    // Called by the text's link opener with the id of the clicked link.
    void OnLinkClicked(std::string_view id);
    // The accept button.
    void OnAccept();

protected:
    void OnEnable() override;
    void OnDisable() override;
    unsigned Updates() const override { return 0; }

private:
    Wiring _wiring;
    std::optional<engine::tween::Tweener> _fadingTween;
};
