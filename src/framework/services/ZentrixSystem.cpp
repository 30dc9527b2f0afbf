/*
 * Asks the partner's server for the player's status, then reports milestones and ad impressions
 * while that status is Zentrix. Initialize must run first, since it sets the advertising id and
 * the installed flag that the rest reads. The status reply also yields a clock offset, kept in a
 * static member, which PartnerTimestamp adds to later requests. Reports pass through Encrypted and
 * then Post, which ignores the replies.
 */
#include "framework/services/ZentrixSystem.hpp"

#include "framework/bus/CommandAndEventGroups.hpp"
#include "framework/bus/Facade.hpp"
#include "framework/logging/LogChannel.hpp"
#include "framework/services/ServicesSettings.hpp"
#include "framework/services/ZentrixSubsystem.hpp"
#include "platform/DateTimeFormat.hpp"
#include "platform/Guid.hpp"
#include "platform/Json.hpp"

#include <array>

using Kestrion::Packages::Subsystem::Facade;
using Kestrion::Packages::Subsystem::Attribution::AttributionCommands;
using platform::DateTime;
using platform::OrderedJson;

ZentrixSystem::ZentrixSystem(std::string name, platform::IHttpClient& http, Wiring wiring)
    : KestrionSystem(std::move(name)), _http(http), _wiring(std::move(wiring)) {
    if (_wiring.milestones != nullptr) {
        // Later changes of the list rebuild the map; the direct call below covers a value that is
        // already there.
        _wiring.milestones->Subscribe(engine::Bind<&ZentrixSystem::UpdateActiveMilestones>(this));
    }
    UpdateActiveMilestones();
}

ZentrixSystem::~ZentrixSystem() {
    if (_wiring.milestones != nullptr) {
        // The delegate must match the one subscribed in the constructor for the variable to drop
        // it.
        _wiring.milestones->Unsubscribe(engine::Bind<&ZentrixSystem::UpdateActiveMilestones>(this));
    }
}

std::unique_ptr<Kestrion::Packages::Subsystem::Subsystem> ZentrixSystem::CreateSubsystem() {
    return std::make_unique<ZentrixSubsystem>(*this);
}

void ZentrixSystem::Initialize() {
    KestrionSystem::Initialize();
    if (Facade* bus = Facade::Instance()) {
        // Read before the status request, whose payload carries it. Without a bus the current
        // value stays, at first "test"; the same value is the command's default.
        _googleAdId =
            bus->ExecuteWithDefault<std::string>(AttributionCommands::GetAdvertisingId, _googleAdId);
    }
    // Reset first, so a repeated run keeps no stale result. Enabled reads this flag, so the lookup
    // must come before the status request.
    _zentrixInstalled = false;
    if (_wiring.installedApps && !_wiring.packageId.empty()) {
        if (const std::optional<int> version = _wiring.installedApps(_wiring.packageId)) {
            _zentrixInstalled = true;
            _zentrixVersion = *version;
            ZentrixLogger::Debug("Zentrix is installed!");
        }
    }
    if (_wiring.analytics != nullptr) {
        // Reflects installation alone, even when the enabled flag is off.
        _wiring.analytics->SetUserProperty("is_zentrix_user", _zentrixInstalled ? "true" : "false");
    }
    // Initialization doesn't depend on getting a status: the callback runs at once when no request
    // can be sent, and for failed replies too. The life token keeps a late callback from touching
    // a destroyed system.
    GetUserStatusRequest([this, life = LifeToken()] {
        if (!life.expired()) {
            MarkInitialized();
        }
    });
}

bool ZentrixSystem::Enabled() const {
    // Evaluated on each call, so switching the flag counts from the next request on; a missing
    // flag means off.
    return _zentrixInstalled && _wiring.enabled != nullptr && _wiring.enabled->Value();
}

void ZentrixSystem::UpdateActiveMilestones() {
    _activeMilestones.clear();
    if (_wiring.milestones == nullptr || !_wiring.milestones->Value()) {
        return;
    }
    for (const ZentrixMilestone& milestone : _wiring.milestones->Value()->milestones) {
        // Inactive entries are skipped before the insert, so they can't clash with an active one.
        // Of two active entries with one id the first stays: "a" with 10 coins, then "a" with 20,
        // keeps 10 and reports the second.
        if (milestone.activated && !_activeMilestones.try_emplace(milestone.id, milestone).second) {
            ReportError("milestone " + milestone.id + " is listed twice");
        }
    }
}

void ZentrixSystem::GetUserStatusRequest(std::function<void()> onComplete) {
    const std::string url = JoinUrl(_wiring.apiUrl, kStatusPath);
    if (!Enabled() || _wiring.cipher == nullptr || url.empty()) {
        // With no request to send, an earlier status is dropped and the callback runs before this
        // method returns.
        _status = UserStatus_Zentrix::Unknown;
        if (onComplete) {
            onComplete();
        }
        return;
    }
    OrderedJson data{{"idfa", _googleAdId},
                     {"request_id", platform::NewGuid()},
                     {"request_timestamp", PartnerTimestamp()}};
    platform::HttpRequest request =
        platform::HttpRequest::PostJson(url, platform::DumpCompact(Encrypted(data)));
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeout = kTimeout;
    request.isPrivate = true;
    _requests.Add(_http.Send(std::move(request),
                             [this, onComplete = std::move(onComplete)](const platform::HttpResponse& reply) {
                                 // Cleared before parsing, so an early return in ReadStatusReply
                                 // leaves Unknown. Until the reply comes, the previous status
                                 // still holds.
                                 _status = UserStatus_Zentrix::Unknown;
                                 ReadStatusReply(reply);
                                 if (onComplete) {
                                     onComplete();
                                 }
                             }));
}

void ZentrixSystem::ReadStatusReply(const platform::HttpResponse& reply) {
    if (!reply.Succeeded()) {
        ZentrixLogger::Warn("the status request failed (status " + std::to_string(reply.statusCode) + ")",
                            {"ZentrixSystem"});
        return;
    }
    const std::optional<platform::Json> outer = platform::ParseJson(reply.body);
    // The reply is JSON whose "data" member is encrypted text, itself JSON. A failure to parse or
    // decrypt becomes an empty optional, so the one check below catches them all.
    const std::optional<std::string> text =
        outer ? _wiring.cipher->Decrypt(platform::ReadString(*outer, "data")) : std::nullopt;
    const std::optional<platform::Json> status = text ? platform::ParseJson(*text) : std::nullopt;
    if (!status || !status->is_object()) {
        ReportError("the status reply does not read");
        return;
    }
    const std::string serverTime = platform::ReadString(*status, "server_time");
    if (const std::optional<DateTime> parsed = platform::ParseDateTime(serverTime)) {
        fetchedTime = parsed->ToUniversalTime();
        // Server time minus device time: 12:00:05 against 12:00:00 gives +5 s, so a request made
        // at device time 12:01:00 is stamped 12:01:05.
        offset = fetchedTime - DateTime::UtcNow();
    } else {
        // Without a server time the ban status isn't read either, so the player stays Unknown.
        ReportError("the status reply has no readable server time");
        return;
    }
    const std::string banStatus = platform::ReadString(*status, "ban_status");
    if (banStatus == "banned") {
        _status = UserStatus_Zentrix::Banned;
    } else if (banStatus == "restricted") {
        _status = UserStatus_Zentrix::Restricted;
    } else if (banStatus == "not_banned") {
        _status = UserStatus_Zentrix::Zentrix;
    }
    // Taken whatever the ban status was, even one that matched no case and left Unknown.
    _gender = platform::ReadString(*status, "gender");
    _age = platform::ReadInt(*status, "age");
}

void ZentrixSystem::FireMilestone(std::string_view id) {
    // Restricted, Banned and Unknown players end here without a log entry.
    if (!Enabled() || _status != UserStatus_Zentrix::Zentrix) {
        return;
    }
    const auto milestone = _activeMilestones.find(id);
    if (milestone == _activeMilestones.end()) {
        return;
    }
    // Name and coins come from the configured entry; the caller supplies only the id.
    OrderedJson data{{"idfa", _googleAdId},
                     {"name", milestone->second.id},
                     {"coins", milestone->second.coins},
                     {"app_bundle", _wiring.applicationIdentifier},
                     {"request_id", platform::NewGuid()},
                     {"request_timestamp", PartnerTimestamp()}};
    // The type stays readable beside the encrypted part: {"type":"milestone","data":"..."}.
    OrderedJson body{{"type", "milestone"}};
    body.update(Encrypted(data));
    Post(_wiring.collectorUrl, body);
}

void ZentrixSystem::FireCustomAdImpression(const NamedPars& pars) {
    if (!Enabled() || _status != UserStatus_Zentrix::Zentrix) {
        return;
    }
    // Each name is both the parameter looked up and the JSON field written, so renaming one
    // changes the payload. Other parameters are ignored.
    static constexpr std::array kAdValues{
        "ad_platform", "ad_source", "ad_unit_id", "ad_unit_name",
        "ad_format",   "currency",  "value",      "ad_info_network_placement"};
    OrderedJson data{{"idfa", _googleAdId}};
    for (const char* name : kAdValues) {
        const auto value = pars.find(std::string_view(name));
        if (value == pars.end()) {
            ZentrixLogger::Warn(std::string("ad impression without \"") + name + "\" not sent",
                                {"ZentrixSystem"});
            return;
        }
        data[name] = value->second;
    }
    data["bundle_id"] = _wiring.applicationIdentifier;
    data["zentrix_version"] = _zentrixVersion;
    data["request_id"] = platform::NewGuid();
    data["request_timestamp"] = PartnerTimestamp();
    OrderedJson body{{"type", "custom_ad_impression"}};
    body.update(Encrypted(data));
    Post(_wiring.collectorUrl, body);
}

void ZentrixSystem::ToggleZentrixStatus(bool on) {
    // Sets the status without asking the server; a later status reply replaces it. Reports still
    // need Enabled.
    _status = on ? UserStatus_Zentrix::Zentrix : UserStatus_Zentrix::Unknown;
}

void ZentrixSystem::Post(const std::string& url, const OrderedJson& body) {
    if (url.empty() || _wiring.cipher == nullptr) {
        return;
    }
    platform::HttpRequest request = platform::HttpRequest::PostJson(url, platform::DumpCompact(body));
    request.headers.emplace_back("Content-Type", "application/json");
    request.timeout = kTimeout;
    request.isPrivate = true;
    // The empty handler drops the reply, so a failed report isn't sent again from here.
    _requests.Add(_http.Send(std::move(request), [](const platform::HttpResponse&) {}));
}

OrderedJson ZentrixSystem::Encrypted(const OrderedJson& data) const {
    return OrderedJson{{"data", _wiring.cipher->Encrypt(platform::DumpCompact(data))}};
}

std::string ZentrixSystem::PartnerTimestamp() {
    // The offset is zero until a reply has given a server time, so the first status request
    // carries plain device time.
    return platform::FormatRoundTrip(
        DateTime::SpecifyKind(DateTime::UtcNow() + offset, platform::DateTimeKind::Utc));
}

void ZentrixSystem::ReportError(const std::string& message) const {
    // The message goes to the log and to crash reports, so it must hold no text from the private
    // bodies.
    ZentrixLogger::Warn(message, {"ZentrixSystem"});
    if (_wiring.crashReporting != nullptr) {
        _wiring.crashReporting->RecordException({"ZentrixException", message, {}});
    }
}
