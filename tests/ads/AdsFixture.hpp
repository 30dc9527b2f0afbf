#pragma once

#include "ads/AdsAssets.hpp"
#include "ads/AdsSystem.hpp"
#include "analytics/AnalyticsSubsystem.hpp"
#include "analytics/FirebaseAnalyticsSubsystem.hpp"
#include "framework/Dispatcher.hpp"
#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/conditions/VariableConditions.hpp"
#include "framework/storage/PersistedVariables.hpp"
#include "framework/utils/DateTimeExtensions.hpp"
#include "platform/AdsService.hpp"
#include "platform/AnalyticsService.hpp"
#include "platform/CrashReportingService.hpp"
#include "platform/DateTime.hpp"
#include "platform/DeviceInfo.hpp"
#include "platform/PlatformContext.hpp"
#include "platform/RemoteConfigService.hpp"
#include "support/EngineFixture.hpp"
#include "support/LogCapture.hpp"
#include "support/LogChannels.hpp"

#include <algorithm>
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

namespace adstest {

namespace bus = Kestrion::Packages::Subsystem;
using bus::Analytics::AdAttemptEventParameters;

// A receiver of one command group that hands every call to a function.
class FunctionSubsystem : public bus::Subsystem {
public:
    using Handler = std::function<std::any(const bus::Command&, const std::any&)>;

    FunctionSubsystem(std::type_index group, Handler handler) : _group(group), _handler(std::move(handler)) {}

    void AddSupportedCommandGroups() override { Commands.push_back(_group); }
    std::any ExecuteCommand(const bus::Command& command, const std::any& parameters) override {
        return _handler(command, parameters);
    }

private:
    std::type_index _group;
    Handler _handler;
};

// A headless engine on a manual clock (the wall clock follows it), a dispatcher, a fresh
// bus with the hosted-analytics receiver, a recorder of ad attempts and a partner
// service answering `partner`, and an ads system on a fake mediation with two
// interstitial units ("high" marked high-priority, "main"), one rewarded and two banner
// units. The player is at level 5. Open to tables of cases, which arrange it.
class AdsFixture : public testsupport::EngineFixture {
public:
    // The platform hooks of the run (the clock a test sets).
    platform::PlatformContext platformContext;

    inline static const platform::DateTime kStart{2024, 3, 1, 12, 0, 0, 0, platform::DateTimeKind::Utc};

    AdsFixture() : device(platform::DeviceInfoSettings{}) {
        platform::SetClockForTesting([this] {
            return kStart + platform::TimeSpan(static_cast<std::int64_t>(clock.Now() * 10'000'000.0));
        });
        scene().CreateObject("Dispatcher").AddComponent<Dispatcher>();
        Step(); // the first frame measures no time
        bus::Facade::CreateInstance();
        Bus().AddSystem<Kestrion::Tallyworks::Analytics::FirebaseAnalyticsSubsystem>(analytics, crash);
        Bus().AddSystem<FunctionSubsystem>(
            typeid(bus::Analytics::AnalyticsCommands), [this](const bus::Command&, const std::any& payload) {
                attempts.push_back(std::any_cast<AdAttemptEventParameters>(payload));
                return std::any{};
            });
        Bus().AddSystem<FunctionSubsystem>(typeid(bus::Zentrix::ZentrixCommands),
                                           [this](const bus::Command&, const std::any&) { return partner; });
        device.SetScreenSize(1080, 1920);
        data.units = {{{"high", true}, {"main", false}},
                      {{"rewarded", false}},
                      {{"banner_a", false}, {"banner_b", false}}};
        assets = std::make_unique<AdsAssets>(data, remote, &onFetch);
        assets->Register(variables);
    }
    ~AdsFixture() override {
        bus::Facade::Instance()->ResetInstance();
        bus::Facade::RemoveInstance();
        platform::SetClockForTesting({});
    }

    static bus::Facade& Bus() { return *bus::Facade::Instance(); }

    // The ads system as the start-up sequence would make it, with these extra conditions.
    AdsSystem& MakeSystem(std::vector<AdCondition> interstitialConditions = {}) {
        AdsSystem::Wiring wiring{.service = service,
                                 .config = assets->Config(&level, std::move(interstitialConditions)),
                                 .adHighCpmImpressionsShown = &assets->adHighCpmImpressionsShown,
                                 .lastProgressLevel = &level,
                                 .pauseEvent = &pause,
                                 .device = &device,
                                 .qualityLevel = [this] { return qualityLevel; },
                                 .waterfall = waterfall};
        ads = std::make_unique<AdsSystem>(std::move(wiring));
        assets->noAdsHandler.SetAdsSystem(ads.get());
        return *ads;
    }
    // Made, started, the mediation up, and every unit loaded as asked.
    AdsSystem& StartAds(std::vector<AdCondition> interstitialConditions = {}) {
        MakeSystem(std::move(interstitialConditions));
        ads->Initialize();
        service.AnswerInitialize(true);
        return *ads;
    }
    // The adapter the systems initializer adds once the ads system is ready.
    void AddAdsSubsystem() { Bus().AddSystem(ads->CreateSubsystem()); }
    void FillAll() {
        for (const char* unit : {"high", "main", "rewarded", "banner_a", "banner_b"}) {
            while (service.Fill(unit)) {
            }
        }
    }

    void SetRules(const std::function<void(AdSystemConfig&)>& edit) {
        AdSystemConfig rules = assets->adSystemConfig.UsableValue();
        edit(rules);
        assets->adSystemConfig.SetValue(rules);
    }
    void SetAudioRules(const std::function<void(AudioAdsData&)>& edit) {
        AudioAdsData rules = assets->audioAdsData.UsableValue();
        edit(rules);
        assets->audioAdsData.SetValue(rules);
    }

    void Seconds(double seconds) {
        const int quarters = static_cast<int>(seconds * 4.0 + 0.5);
        StepFrames(quarters, 0.25);
    }

    std::vector<std::string> AttemptStatuses() const {
        std::vector<std::string> statuses;
        std::ranges::transform(attempts, std::back_inserter(statuses), &AdAttemptEventParameters::status);
        return statuses;
    }
    // The "status" of every plain "ad_show_attempt" event.
    std::vector<std::string> RefusalStatuses() const {
        std::vector<std::string> statuses;
        for (const platform::AnalyticsEvent& event : analytics.Events()) {
            if (event.name != "ad_show_attempt") {
                continue;
            }
            for (const platform::AnalyticsParameter& parameter : event.parameters) {
                if (parameter.name == "status") {
                    statuses.push_back(std::get<std::string>(parameter.value));
                }
            }
        }
        return statuses;
    }

    platform::FakeAdsService service;
    platform::FakeRemoteConfigService remote;
    platform::LocalAnalyticsService analytics;
    platform::LocalCrashReportingService crash;
    platform::DeviceInfo device;
    BoolEvent onFetch;
    BoolEvent pause;
    IntVariable level{"level", 5};
    std::optional<int> qualityLevel;
    WaterfallTracker::Wiring waterfall;
    UserStatus_Zentrix partner = UserStatus_Zentrix::Unknown;
    AdsAssetData data;
    PersistedVariables variables;
    std::unique_ptr<AdsAssets> assets;
    std::unique_ptr<AdsSystem> ads;
    std::vector<AdAttemptEventParameters> attempts;
    OpenLogChannels channels{{"Ads", "Core"}, LogLevel::Warn};
    LogCapture log;
};

} // namespace adstest
