#pragma once

#include "platform/HttpClient.hpp"
#include "platform/ListenerList.hpp"
#include "platform/PreferenceStore.hpp"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// Anonymous sign-in: an account id and an access token. Callbacks and state-change
// notices run on the main thread, never inside the call that caused them.
class ISignInService {
public:
    using Completion = std::function<void(bool succeeded)>;
    using TokenCallback = std::function<void(std::optional<std::string> token)>;

    virtual ~ISignInService() = default;

    // None while signed out.
    virtual std::optional<std::string> UserId() const = 0;
    // Succeeds at once, without a state change, when an account exists already.
    virtual void SignInAnonymously(Completion done) = 0;
    // The current token, refreshed first when forced or about to expire; none when
    // signed out or when the refresh fails.
    virtual void GetToken(bool forceRefresh, TokenCallback done) = 0;
    virtual void SignOut() = 0;

    // Notified after the account appears or goes away.
    ListenerList<>::Id AddStateChangedListener(std::function<void()> listener) {
        return _stateChanged.Add(std::move(listener));
    }
    void RemoveStateChangedListener(ListenerList<>::Id id) { _stateChanged.Remove(id); }

protected:
    ListenerList<> _stateChanged;
};

struct SignInSettings {
    // Empty: accounts and tokens are made on this machine. Otherwise both sign-in and
    // refresh POST here and expect {"user_id": text, "token": text, "expires_in": seconds}
    // ("expires_in" optional: no expiry). Sign-in sends {"type":"anonymous"}; refresh
    // sends {"type":"refresh","user_id":...} with the current token as bearer token.
    std::string address;
    std::chrono::milliseconds timeout{10000};
};

// Keeps the account in the given (protected) preference store, so it survives restarts,
// and flushes the store after each change. Tokens never reach a log.
class LocalSignInService final : public ISignInService {
public:
    static constexpr std::string_view kUserIdKey = "sign_in.user_id";
    static constexpr std::string_view kTokenKey = "sign_in.token";
    static constexpr std::string_view kExpiresAtKey = "sign_in.expires_at";
    // A token this close to its expiry is refreshed before use.
    static constexpr std::chrono::seconds kExpiryMargin{60};

    LocalSignInService(SignInSettings settings, IPreferenceStore& store, IHttpClient& http,
                       PostToMain postToMain);

    std::optional<std::string> UserId() const override;
    void SignInAnonymously(Completion done) override;
    void GetToken(bool forceRefresh, TokenCallback done) override;
    void SignOut() override;

private:
    struct Account {
        std::string userId;
        std::string token;
        std::int64_t expiresAtUnix = 0; // 0: never
    };

    static std::optional<Account> ParseReply(std::string_view body);
    bool NeedsRefresh() const;
    void SendAccountRequest(std::string body, std::string bearerToken,
                            std::function<void(std::optional<Account>)> done);
    void Save(Account account);
    void Post(std::function<void()> work);
    void FinishSignIn(bool succeeded);
    void FinishRefresh(std::optional<std::string> token);

    SignInSettings _settings;
    IPreferenceStore& _store;
    IHttpClient& _http;
    PostToMain _postToMain;
    std::optional<Account> _account;
    std::vector<Completion> _signInWaiting;
    std::vector<TokenCallback> _refreshWaiting;
    HttpRequestGroup _requests;
    // Posted work checks it, so none runs after the service is gone.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

// Sign-in for tests: everything answers at once; the test decides whether it works.
class FakeSignInService final : public ISignInService {
public:
    void SetSucceeds(bool succeeds) { _succeeds = succeeds; }
    void SetToken(std::string token) { _token = std::move(token); }
    int RefreshCount() const { return _refreshCount; }

    std::optional<std::string> UserId() const override { return _userId; }
    void SignInAnonymously(Completion done) override;
    void GetToken(bool forceRefresh, TokenCallback done) override;
    void SignOut() override;

private:
    bool _succeeds = true;
    std::optional<std::string> _userId;
    std::string _token = "fake-token";
    int _refreshCount = 0;
};

} // namespace platform
