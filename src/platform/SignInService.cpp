/*
 * Keeps one anonymous account, held in memory and mirrored in the preference store, and hands out
 * its token. With an address set, sign-in and refresh go through SendAccountRequest; without one,
 * both are made locally in posted work. Either way a new account or token passes through Save
 * before the waiting callbacks are answered. Callers that arrive during a sign-in or refresh join
 * its waiting list, and SignOut cancels requests and empties both lists. The fake version answers
 * inside the call instead.
 */
#include "platform/SignInService.hpp"

#include "platform/Guid.hpp"
#include "platform/InvariantFormat.hpp"
#include "platform/Json.hpp"
#include "platform/PlatformLog.hpp"

#include <sodium.h>

namespace platform {

namespace {

// Wall-clock time, since the expiry is stored and compared again after a restart, where a steady
// clock's values would mean nothing.
std::int64_t NowUnix() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// 256 random bits as hex: a token no one can guess.
std::string NewLocalToken() {
    if (sodium_init() < 0) {
        return NewGuid() + NewGuid(); // still drawn from the system's secure source
    }
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    char hex[sizeof bytes * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, bytes, sizeof bytes);
    return hex;
}

} // namespace

LocalSignInService::LocalSignInService(SignInSettings settings, IPreferenceStore& store, IHttpClient& http,
                                       PostToMain postToMain)
    : _settings(std::move(settings)), _store(store), _http(http), _postToMain(std::move(postToMain)) {
    auto userId = _store.GetString(kUserIdKey);
    auto token = _store.GetString(kTokenKey);
    // Half an account is no account: without both id and token the service starts signed out. A
    // missing or unreadable expiry becomes 0.
    if (userId && token && !userId->empty() && !token->empty()) {
        const auto expiresAt = _store.GetString(kExpiresAtKey).value_or("0");
        _account = Account{std::move(*userId), std::move(*token), ParseInt64(expiresAt).value_or(0)};
    }
}

std::optional<std::string> LocalSignInService::UserId() const {
    return _account ? std::optional<std::string>(_account->userId) : std::nullopt;
}

std::optional<LocalSignInService::Account> LocalSignInService::ParseReply(std::string_view body) {
    const auto reply = ParseJson(body);
    if (!reply || !reply->is_object()) {
        return std::nullopt;
    }
    Account account{ReadString(*reply, "user_id"), ReadString(*reply, "token"), 0};
    // The fallback -1 tells a missing field from a real 0. Absent means no expiry, a negative
    // number refuses the whole reply, and 3600 received at time 1000 expires at 4600.
    const auto expiresIn = ReadInt64(*reply, "expires_in", -1);
    if (account.userId.empty() || account.token.empty() || (reply->contains("expires_in") && expiresIn < 0)) {
        return std::nullopt;
    }
    if (expiresIn >= 0) {
        account.expiresAtUnix = NowUnix() + expiresIn;
    }
    return account;
}

// Call only with an account present, as the optional is dereferenced unchecked. With the 60-second
// margin, a token expiring at 1000 is refreshed from 940 on.
bool LocalSignInService::NeedsRefresh() const {
    return _account->expiresAtUnix != 0 && NowUnix() + kExpiryMargin.count() >= _account->expiresAtUnix;
}

void LocalSignInService::SignInAnonymously(Completion done) {
    if (_account) {
        Post([done = std::move(done)] { done(true); });
        return;
    }
    _signInWaiting.push_back(std::move(done));
    // The first waiter starts the work; later ones only queue. The list must therefore be emptied
    // on every outcome, or no new sign-in could start.
    if (_signInWaiting.size() > 1) {
        return; // joins the sign-in in flight
    }
    if (_settings.address.empty()) {
        Post([this] {
            if (_signInWaiting.empty()) {
                return; // signed out meanwhile
            }
            Save({NewGuid(), NewLocalToken(), 0});
            FinishSignIn(true);
        });
        return;
    }
    SendAccountRequest(R"({"type":"anonymous"})", {}, [this](std::optional<Account> account) {
        if (account) {
            Save(std::move(*account));
        }
        FinishSignIn(account.has_value());
    });
}

void LocalSignInService::GetToken(bool forceRefresh, TokenCallback done) {
    if (!_account) {
        Post([done = std::move(done)] { done(std::nullopt); });
        return;
    }
    if (!forceRefresh && !NeedsRefresh()) {
        Post([done = std::move(done), token = _account->token] { done(token); });
        return;
    }
    _refreshWaiting.push_back(std::move(done));
    if (_refreshWaiting.size() > 1) {
        return; // joins the refresh in flight
    }
    if (_settings.address.empty()) {
        Post([this] {
            if (!_account) {
                return; // signed out meanwhile
            }
            Account account = *_account;
            account.token = NewLocalToken();
            Save(account);
            FinishRefresh(account.token);
        });
        return;
    }
    const Json body = {{"type", "refresh"}, {"user_id", _account->userId}};
    SendAccountRequest(DumpCompact(body), _account->token, [this](std::optional<Account> account) {
        // A reply for another account is not a refresh of this one.
        if (!account || !_account || account->userId != _account->userId) {
            FinishRefresh(std::nullopt);
            return;
        }
        Save(*account);
        FinishRefresh(account->token);
    });
}

void LocalSignInService::SignOut() {
    // Cancelled first, because the sign-in reply handler saves its account without checking for a
    // sign-out, which would undo this one.
    _requests.CancelAll();
    // The lists are taken over now but answered later, so a sign-in started right after this call
    // begins with an empty list and its own request.
    Post([signIns = std::exchange(_signInWaiting, {}), refreshes = std::exchange(_refreshWaiting, {})] {
        for (const auto& done : signIns) {
            done(false);
        }
        for (const auto& done : refreshes) {
            done(std::nullopt);
        }
    });
    if (!_account) {
        return;
    }
    _account.reset();
    _store.DeleteKey(kUserIdKey);
    _store.DeleteKey(kTokenKey);
    _store.DeleteKey(kExpiresAtKey);
    _store.Flush();
    Log(LogLevel::Info, "sign-in: signed out");
    Post([this] { _stateChanged.Raise(); });
}

void LocalSignInService::SendAccountRequest(std::string body, std::string bearerToken,
                                            std::function<void(std::optional<Account>)> done) {
    auto request = HttpRequest::PostJson(_settings.address, std::move(body));
    request.bearerToken = std::move(bearerToken);
    request.isPrivate = true;
    request.timeout = _settings.timeout;
    _requests.Add(_http.Send(std::move(request), [done = std::move(done)](const HttpResponse& reply) {
        // A reply with a good status but a body ParseReply refuses counts as a failure too. The
        // log line gives only the status, as the body may hold a token.
        auto account = reply.Succeeded() ? ParseReply(reply.body) : std::nullopt;
        if (!account) {
            Log(LogLevel::Warning,
                "sign-in: request failed (status " + std::to_string(reply.statusCode) + ")");
        }
        done(std::move(account));
    }));
}

void LocalSignInService::Save(Account account) {
    _store.SetString(kUserIdKey, account.userId);
    _store.SetString(kTokenKey, account.token);
    _store.SetString(kExpiresAtKey, std::to_string(account.expiresAtUnix));
    _store.Flush();
    _account = std::move(account);
}

void LocalSignInService::Post(std::function<void()> work) {
    // The weak pointer expires when the service and its _alive member are destroyed, so a captured
    // this inside the work is not used after that.
    _postToMain([alive = std::weak_ptr<bool>(_alive), work = std::move(work)] {
        if (alive.lock()) {
            work();
        }
    });
}

void LocalSignInService::FinishSignIn(bool succeeded) {
    if (succeeded) {
        Log(LogLevel::Info, "sign-in: signed in");
        _stateChanged.Raise();
    }
    // The exchange empties the member before the loop, so a callback that signs in or out again
    // cannot change the list being walked.
    for (const auto& done : std::exchange(_signInWaiting, {})) {
        done(succeeded);
    }
}

void LocalSignInService::FinishRefresh(std::optional<std::string> token) {
    for (const auto& done : std::exchange(_refreshWaiting, {})) {
        done(token);
    }
}

void FakeSignInService::SignInAnonymously(Completion done) {
    if (_succeeds && !_userId) {
        _userId = "fake-user";
        _stateChanged.Raise();
    }
    done(_succeeds);
}

// Forced calls are counted even while signed out or set to fail.
void FakeSignInService::GetToken(bool forceRefresh, TokenCallback done) {
    if (forceRefresh) {
        ++_refreshCount;
    }
    done(_userId && _succeeds ? std::optional<std::string>(_token) : std::nullopt);
}

void FakeSignInService::SignOut() {
    if (_userId) {
        _userId.reset();
        _stateChanged.Raise();
    }
}

} // namespace platform
