#pragma once

#include "engine/Component.hpp"
#include "platform/AdsService.hpp"

#include <functional>

namespace engine {
class Scene;
class SceneObject;
} // namespace engine
namespace engine::ui {
class Label;
class RectTransform;
} // namespace engine::ui

namespace app {

class GameRoot;

// What the desktop stand-in shows where a real ad would be: a full-screen card that says
// plainly that it is no ad, counts down and closes itself at the end (a rewarded one then
// grants its reward), or closes early from its cross or the back key; and a strip at the
// bottom of the screen while a banner shows. Only the countdown's second changes a frame.
class AdPlaceholderView final : public engine::Component, public platform::IAdPlaceholderPresenter {
public:
    static constexpr int kCountdownSeconds = 5;

    struct Parts {
        engine::SceneObject& card;
        engine::ui::Label& detail;
        engine::ui::Label& countdown;
        engine::SceneObject& banner;
    };

    // `bannerHeight` turns the canvas's height into the banner's, in the same units.
    AdPlaceholderView(platform::LocalAdsService& service, Parts parts,
                      std::function<float(float)> bannerHeight);

    void ShowFullScreen(platform::AdFormat format, const std::string& placement, Closed closed) override;
    void SetBannerShown(bool shown) override;
    // The cross and the back key: the ad goes before its end.
    void CloseEarly() { Close(false); }
    bool FullScreenShown() const { return static_cast<bool>(_closed); }

protected:
    void Awake() override;
    void OnDestroy() override;
    unsigned Updates() const override { return kNoUpdates; }

private:
    void Tick();
    void Close(bool ranToEnd);

    platform::LocalAdsService& _service;
    Parts _parts;
    std::function<float(float)> _bannerHeight;
    Closed _closed;
    int _secondsLeft = 0;
    engine::DelayedCall _tick;
};

// The placeholder on a canvas of its own above every screen, kept across scene loads and
// given to the root's ads service.
AdPlaceholderView& AddAdPlaceholder(engine::Scene& scene, GameRoot& root);

} // namespace app
