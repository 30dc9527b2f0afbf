#pragma once

#include "ads/KT_AdsHandler.hpp"
#include "engine/Callback.hpp"

#include <vector>

// The banner: one unit on screen at a time. A show asked for while nothing is loaded
// stays wanted (`shouldShow`) and happens when a unit finishes loading; a banner taller
// than the room given is hidden and not tried again until the next show.
class KT_BannerAdsHandler : public KT_AdsHandler {
public:
    static constexpr float kNoSizeLimit = 9999.0f;

    KT_BannerAdsHandler(AdsSystem& system, std::vector<AdUnitSettings> units)
        : KT_AdsHandler(system, platform::AdFormat::Banner, std::move(units)) {}

    // No size limit, against the screen's height in pixels.
    void Show();
    void Show(float availableSize, float canvasHeight);
    void Hide();
    bool IsShowing() const { return _current != nullptr && _current->showing; }
    // In canvas units of a canvas `canvasHeight` high; 0 while the screen size is unknown.
    float GetBannerHeight(float canvasHeight) const;

    bool shouldShow() const { return _shouldShow; }
    const AdUnit* currentlyShownBanner() const { return _current; }
    // Told true when a banner comes on screen and false when it goes.
    engine::Event<bool>& OnBannerVisibilityChanged() { return _onBannerVisibilityChanged; }

protected:
    void OnUnitLoaded(AdUnit& unit) override;

private:
    void ShowUnit(AdUnit& unit);
    void HideAll();
    void TellVisibility(bool wasShowing);

    const AdUnit* _current = nullptr;
    bool _shouldShow = false;
    float _availableSize = kNoSizeLimit;
    float _canvasHeight = 0.0f;
    engine::Event<bool> _onBannerVisibilityChanged;
};
