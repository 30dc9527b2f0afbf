#pragma once

#include "platform/AnalyticsRecordFile.hpp"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class AdFormat { Interstitial, Rewarded, Banner };

// "interstitial", "rewarded", "banner".
std::string_view ToString(AdFormat format);

// One ad network the mediation asked during a load, in the order asked.
struct AdWaterfallEntry {
    std::string network;
    std::string placementId;
    std::int64_t latencyMs = 0;
    bool filled = false;
};

struct AdLoadResult {
    bool filled = false;
    // The mediation's revenue estimate of the loaded ad; it ranks loaded units.
    double revenue = 0.0;
    std::string network;
    std::string creativeId;
    std::string waterfallName;
    std::vector<AdWaterfallEntry> waterfall;
};

// What a full-screen ad reports while it is up. Any of them may be unset.
struct AdShowCallbacks {
    std::function<void()> displayed;
    // The ad could not be put on screen; nothing else follows.
    std::function<void()> displayFailed;
    // Rewarded ads only: the player has earned the reward; it comes before hidden.
    std::function<void()> rewardEarned;
    std::function<void()> hidden;
};

// Where the audio-ad badge sits: a screen corner (0 top-left to 8 bottom-right, row by
// row) and an offset from it in pixels.
struct AudioAdPosition {
    int location = 0;
    int offsetX = 0;
    int offsetY = 0;
};

// The ad-mediation platform and the audio-ad service. Callbacks run on the main thread,
// never inside the call that asked for them; none runs once the service is gone.
class IAdsService {
public:
    using InitCallback = std::function<void(bool succeeded)>;
    using LoadCallback = std::function<void(const AdLoadResult&)>;
    using AudioAdCallback = std::function<void(bool played)>;

    virtual ~IAdsService() = default;

    virtual void Initialize(InitCallback done) = 0;
    // One load of the unit; the result says whether an ad is ready to show.
    virtual void Load(AdFormat format, const std::string& unitId, LoadCallback done) = 0;
    // Shows the unit's loaded ad (interstitial or rewarded); the ad is used up by it.
    virtual void Show(AdFormat format, const std::string& unitId, const std::string& placement,
                      AdShowCallbacks callbacks) = 0;
    virtual void ShowBanner(const std::string& unitId) = 0;
    virtual void HideBanner(const std::string& unitId) = 0;
    // The adaptive banner's height in density-independent pixels for a screen this wide.
    virtual double AdaptiveBannerHeightDp(double screenWidthDp) const = 0;
    // Pixels per density-independent pixel; 0 when the device does not say.
    virtual double ScreenDensity() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // `finished` tells whether the audio ad played to its end (false when closed or not
    // available); it comes exactly once per show.
    virtual void ShowAudioAd(const std::string& provider, const std::string& placement,
                             AudioAdPosition position, AudioAdCallback finished) = 0;
    virtual void CloseAudioAd() = 0;
};

// Puts the desktop stand-in's ads on screen: the composition root draws them, so that a
// player sees where an ad would be. Calls come on the main thread.
class IAdPlaceholderPresenter {
public:
    using Closed = std::function<void(bool ranToEnd)>;

    virtual ~IAdPlaceholderPresenter() = default;

    // A full-screen card for the ad; `closed` comes exactly once, when it goes, telling
    // whether it ran to its end rather than being closed early.
    virtual void ShowFullScreen(AdFormat format, const std::string& placement, Closed closed) = 0;
    // A strip where the banner would be, while any banner unit shows.
    virtual void SetBannerShown(bool shown) = 0;
};

// Runs work on the main thread after a delay (the engine's scheduler implements it).
using RunLater = std::function<void(std::chrono::milliseconds delay, std::function<void()> work)>;

struct LocalAdsSettings {
    // The mediation SDK key. Never logged or recorded.
    std::string sdkKey;
    // How long a unit takes to load.
    std::chrono::milliseconds loadDelay{1000};
    // Normally DATA/ads.jsonl; empty records in memory only.
    std::filesystem::path file;
};

// A desktop stand-in that never shows a real ad and contacts no one: every load fills
// after the load delay (network "local", no revenue), and every audio ad plays to its
// end. With a presenter, a show puts the presenter's card up and finishes when it goes (a
// rewarded one with its reward only when it ran to its end), and banners show its strip;
// without one, every show finishes at once with its reward. Each call is kept in memory and appended
// to a JSON-lines file. Lines, members in this order (an empty one is left out):
//   {"kind":"initialize","time":T}
//   {"kind":"load","time":T,"format":F,"unit":U}
//   {"kind":"show","time":T,"format":F,"unit":U,"placement":P}
//   {"kind":"banner_show","time":T,"unit":U}  {"kind":"banner_hide","time":T,"unit":U}
//   {"kind":"audio_show","time":T,"provider":V,"placement":P}  {"kind":"audio_close","time":T}
//   {"kind":"mediation_debugger","time":T}
class LocalAdsService final : public IAdsService {
public:
    static constexpr std::string_view kFileName = "ads.jsonl";
    static constexpr std::string_view kNetwork = "local";

    struct Call {
        std::string kind{};
        std::string format{};
        std::string unit{};
        std::string placement{};
        std::string provider{};
    };

    LocalAdsService(LocalAdsSettings settings, RunLater runLater);

    void Initialize(InitCallback done) override;
    void Load(AdFormat format, const std::string& unitId, LoadCallback done) override;
    void Show(AdFormat format, const std::string& unitId, const std::string& placement,
              AdShowCallbacks callbacks) override;
    void ShowBanner(const std::string& unitId) override;
    void HideBanner(const std::string& unitId) override;
    // The standard anchored banner: 50 on phones, 90 from a 728-wide screen on.
    double AdaptiveBannerHeightDp(double screenWidthDp) const override;
    double ScreenDensity() const override { return 0.0; }
    void ShowMediationDebugger() override;
    void ShowAudioAd(const std::string& provider, const std::string& placement, AudioAdPosition position,
                     AudioAdCallback finished) override;
    void CloseAudioAd() override;

    const std::vector<Call>& Calls() const { return _calls; }
    // Null takes it away again; the presenter must outlive its time here.
    void SetPresenter(IAdPlaceholderPresenter* presenter);
    bool BannerShown() const { return !_bannersShown.empty(); }

private:
    void Finish(AdFormat format, const AdShowCallbacks& callbacks, bool ranToEnd) const;
    void Record(Call call);
    void Later(std::chrono::milliseconds delay, std::function<void()> work);

    LocalAdsSettings _settings;
    RunLater _runLater;
    AnalyticsRecordFile _file;
    std::vector<Call> _calls;
    IAdPlaceholderPresenter* _presenter = nullptr;
    // The banner units on screen.
    std::vector<std::string> _bannersShown;
    // Work handed to RunLater checks it, so none runs after the service is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Ads for tests: initialisation, loads and shows wait until the test answers them, and
// the test plays the main thread (answers run at once).
class FakeAdsService final : public IAdsService {
public:
    struct PendingLoad {
        AdFormat format;
        std::string unitId;
        LoadCallback done;
    };
    struct PendingShow {
        AdFormat format;
        std::string unitId;
        std::string placement;
        AdShowCallbacks callbacks;
    };
    struct AudioShow {
        std::string provider;
        std::string placement;
        AudioAdPosition position;
        AudioAdCallback finished;
    };

    void Initialize(InitCallback done) override {
        ++_initializeCalls;
        _init.push_back(std::move(done));
    }
    void Load(AdFormat format, const std::string& unitId, LoadCallback done) override {
        _loads.push_back({format, unitId, std::move(done)});
    }
    void Show(AdFormat format, const std::string& unitId, const std::string& placement,
              AdShowCallbacks callbacks) override {
        _shows.push_back({format, unitId, placement, std::move(callbacks)});
    }
    void ShowBanner(const std::string& unitId) override { _bannerCalls.push_back("show " + unitId); }
    void HideBanner(const std::string& unitId) override { _bannerCalls.push_back("hide " + unitId); }
    double AdaptiveBannerHeightDp(double /*screenWidthDp*/) const override { return _bannerHeightDp; }
    double ScreenDensity() const override { return _density; }
    void ShowMediationDebugger() override { ++_debuggerShown; }
    void ShowAudioAd(const std::string& provider, const std::string& placement, AudioAdPosition position,
                     AudioAdCallback finished) override {
        _audioShows.push_back({provider, placement, position, std::move(finished)});
    }
    void CloseAudioAd() override { ++_audioCloses; }

    // Answers every initialisation asked so far.
    void AnswerInitialize(bool succeeded);
    // Answers the oldest pending load of the unit; false when none waits.
    bool AnswerLoad(std::string_view unitId, const AdLoadResult& result);
    // Fills the oldest pending load of the unit with an ad of that revenue.
    bool Fill(std::string_view unitId, double revenue = 0.0);
    bool NoFill(std::string_view unitId) { return AnswerLoad(unitId, {}); }
    std::size_t PendingLoads(std::string_view unitId) const;

    void SetBannerHeightDp(double height) { _bannerHeightDp = height; }
    void SetScreenDensity(double density) { _density = density; }

    int InitializeCalls() const { return _initializeCalls; }
    const std::vector<PendingShow>& Shows() const { return _shows; }
    // "show <unit>" and "hide <unit>", in order.
    const std::vector<std::string>& BannerCalls() const { return _bannerCalls; }
    const std::vector<AudioShow>& AudioShows() const { return _audioShows; }
    int AudioCloses() const { return _audioCloses; }
    int DebuggerShown() const { return _debuggerShown; }

private:
    std::vector<InitCallback> _init;
    int _initializeCalls = 0;
    std::vector<PendingLoad> _loads;
    std::vector<PendingShow> _shows;
    std::vector<std::string> _bannerCalls;
    std::vector<AudioShow> _audioShows;
    int _audioCloses = 0;
    int _debuggerShown = 0;
    double _bannerHeightDp = 50.0;
    double _density = 0.0;
};

} // namespace platform
