#pragma once

#include "platform/PostToMain.hpp"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace platform {

enum class HttpMethod { Get, Post };

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent as "Authorization: Bearer <token>" when not empty. Never logged.
    std::string bearerToken;
    // JSON text; a POST without a "Content-Type" header is sent as application/json.
    std::string body;
    // Whole request, connecting included.
    std::chrono::milliseconds timeout{10000};
    // A private request's body is never logged (its size is). Reply bodies are never
    // logged at all, since they may carry tokens.
    bool isPrivate = false;

    static HttpRequest Get(std::string url);
    static HttpRequest PostJson(std::string url, std::string jsonBody);
};

struct HttpResponse {
    // 0 when no complete response arrived; then `body` is empty and `error` says why.
    long statusCode = 0;
    std::string body;
    // Empty when a complete response arrived, whatever its status.
    std::string error;

    // A complete response with a 2xx status.
    bool Succeeded() const { return error.empty() && statusCode >= 200 && statusCode < 300; }
};

using HttpCallback = std::function<void(const HttpResponse&)>;

// Shared between a request's handle, the worker and the delivery on the main thread.
struct HttpRequestState {
    // Set by whichever comes first: the delivery or Cancel. Whoever sets it decides
    // whether the callback runs, so it runs at most once.
    std::atomic<bool> settled{false};
    HttpCallback callback;
};

// Cancelling a request that has not been delivered yet means its callback never runs
// (no "cancelled" result is delivered). Cancelling a delivered or cancelled request does
// nothing. Copies refer to the same request; a handle does not keep the request alive.
class HttpRequestHandle {
public:
    HttpRequestHandle() = default;
    explicit HttpRequestHandle(std::weak_ptr<HttpRequestState> state, std::function<void()> wake = {})
        : _state(std::move(state)), _wake(std::move(wake)) {}

    // Safe from any thread.
    void Cancel();
    // True until the request is delivered or cancelled.
    bool IsPending() const;

private:
    std::weak_ptr<HttpRequestState> _state;
    std::function<void()> _wake;
};

class IHttpClient {
public:
    virtual ~IHttpClient() = default;

    // Returns at once; the callback runs later on the main thread, exactly once, unless
    // the request is cancelled or the client is destroyed first.
    virtual HttpRequestHandle Send(HttpRequest request, HttpCallback callback) = 0;
};

// The requests a service has in flight, cancelled together when the service goes away,
// so that no reply reaches a destroyed owner.
class HttpRequestGroup {
public:
    HttpRequestGroup() = default;
    HttpRequestGroup(const HttpRequestGroup&) = delete;
    HttpRequestGroup& operator=(const HttpRequestGroup&) = delete;
    ~HttpRequestGroup() { CancelAll(); }

    void Add(HttpRequestHandle handle);
    void CancelAll();

private:
    std::vector<HttpRequestHandle> _handles;
};

// libcurl on one worker thread, which runs any number of transfers at once. Only http
// and https addresses are fetched (redirects included). Destroying the client aborts
// the transfers in flight (their callbacks never run) and joins the worker.
class HttpClient final : public IHttpClient {
public:
    explicit HttpClient(PostToMain postToMain);
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    HttpRequestHandle Send(HttpRequest request, HttpCallback callback) override;

private:
    struct Pending {
        HttpRequest request;
        std::shared_ptr<HttpRequestState> state;
        std::string description;
    };
    struct Multi;
    struct Transfer;

    void Run();

    PostToMain _postToMain;
    // Shared with the handles, which wake the worker on Cancel even while the client
    // is being destroyed.
    std::shared_ptr<Multi> _multi;
    std::mutex _mutex;
    std::vector<Pending> _incoming;
    bool _stopping = false;
    std::vector<std::unique_ptr<Transfer>> _transfers; // the worker's alone while it runs
    std::thread _worker;
};

// Records requests; a test answers them, in any order, with Respond. Answers are
// delivered at once (the test plays the main thread) unless the request was cancelled.
class FakeHttpClient final : public IHttpClient {
public:
    struct Sent {
        HttpRequest request;
        std::shared_ptr<HttpRequestState> state;
    };

    HttpRequestHandle Send(HttpRequest request, HttpCallback callback) override;

    const std::vector<Sent>& Requests() const { return _sent; }
    // Answers the index-th request ever sent; returns false when it was already settled.
    bool Respond(std::size_t index, HttpResponse response);
    bool RespondOk(std::size_t index, std::string body) { return Respond(index, {200, std::move(body), {}}); }

private:
    std::vector<Sent> _sent;
};

} // namespace platform
