/*
 * Runs HTTP requests on one worker thread through a curl multi handle and passes each outcome to
 * the callback by way of PostToMain. Send queues a request under the mutex and wakes the worker;
 * Run turns queued requests into Transfers, drives them together and hands finished ones to
 * Deliver. The handle, the worker and the posted delivery share an HttpRequestState, whose
 * `settled` flag is claimed by either the delivery or Cancel. FakeHttpClient uses the same states
 * without any network.
 */
#include "platform/HttpClient.hpp"

#include "platform/PlatformLog.hpp"

#include <algorithm>
#include <cctype>
#include <curl/curl.h>
#include <mutex>
#include <string_view>

namespace platform {

namespace {

// A reply larger than this is abandoned: nothing the game asks for comes near it, and
// a runaway server must not exhaust memory.
constexpr std::size_t kMaxReplyBytes = 16 * 1024 * 1024;

std::string_view MethodName(HttpMethod method) {
    return method == HttpMethod::Post ? "POST" : "GET";
}

// Query strings and user:password@ parts may carry keys, so logs show neither.
std::string RedactedUrl(std::string_view url) {
    // Cutting the query and fragment first keeps a "://" or "@" inside them from misleading the
    // searches below.
    url = url.substr(0, url.find_first_of("?#"));
    const auto scheme = url.find("://");
    const auto authorityStart = scheme == std::string_view::npos ? 0 : scheme + 3;
    const auto authorityEnd = std::min(url.find('/', authorityStart), url.size());
    // Searching backwards from the end of the authority drops everything up to its last "@", while
    // an "@" further on in the path is left alone.
    const auto at = url.substr(0, authorityEnd).rfind('@');
    if (at == std::string_view::npos || at < authorityStart) {
        return std::string(url);
    }
    return std::string(url.substr(0, authorityStart)) + std::string(url.substr(at + 1));
}

std::string Describe(const HttpRequest& request) {
    return "HTTP " + std::string(MethodName(request.method)) + ' ' + RedactedUrl(request.url);
}

// Used for the log line in Send only; the description that travels on to Deliver does not contain
// the body.
std::string DescribeBody(const HttpRequest& request) {
    if (request.method != HttpMethod::Post) {
        return {};
    }
    if (request.isPrivate) {
        return " (private body, " + std::to_string(request.body.size()) + " bytes)";
    }
    return " body: " + request.body;
}

bool HasLineBreak(std::string_view text) {
    return text.find_first_of("\r\n") != std::string_view::npos;
}

// A line break in a header would let a value add headers of its own.
bool HeadersAreSafe(const HttpRequest& request) {
    return !HasLineBreak(request.bearerToken) &&
           std::none_of(request.headers.begin(), request.headers.end(), [](const auto& header) {
               // Configure joins name and value with ": ", so a colon inside the name would move
               // the point where the name ends.
               return header.first.empty() || HasLineBreak(header.first) || HasLineBreak(header.second) ||
                      header.first.find(':') != std::string::npos;
           });
}

// HTTP header names ignore case, so a caller's "content-type" also counts as "Content-Type".
bool HasHeader(const HttpRequest& request, std::string_view name) {
    return std::any_of(request.headers.begin(), request.headers.end(), [name](const auto& header) {
        return std::equal(
            header.first.begin(), header.first.end(), name.begin(), name.end(),
            [](unsigned char a, unsigned char b) { return std::tolower(a) == std::tolower(b); });
    });
}

// curl's global setup has to come before its other calls. With call_once, a second client built at
// the same moment waits until the setup is done.
void EnsureCurlInitialized() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The request is settled when the posted function runs, not when it is posted, so a Cancel in
// between still prevents the callback.
void Deliver(const PostToMain& postToMain, std::shared_ptr<HttpRequestState> state, HttpResponse response,
             std::string description) {
    postToMain(
        [state = std::move(state), response = std::move(response), description = std::move(description)] {
            // exchange returns the previous value: true means that Cancel came first and has
            // already taken the callback.
            if (state->settled.exchange(true)) {
                return;
            }
            // Moved out of the state so that whatever the callback captured is released when this
            // function ends, even if something still holds the state.
            auto callback = std::move(state->callback);
            state->callback = nullptr;
            if (response.error.empty()) {
                Log(LogLevel::Debug, description + " -> " + std::to_string(response.statusCode) + " (" +
                                         std::to_string(response.body.size()) + " bytes)");
            } else {
                Log(LogLevel::Warning, description + " failed: " + response.error);
            }
            if (callback) {
                callback(response);
            }
        });
}

} // namespace

HttpRequest HttpRequest::Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

HttpRequest HttpRequest::PostJson(std::string url, std::string jsonBody) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = std::move(url);
    request.body = std::move(jsonBody);
    return request;
}

void HttpRequestHandle::Cancel() {
    const auto state = _state.lock();
    // An expired state means the request is over. If the delivery has claimed the flag first,
    // Cancel returns without waiting for the callback to finish.
    if (!state || state->settled.exchange(true)) {
        return;
    }
    // Dropped here, on the cancelling thread, rather than later on the worker.
    auto callback = std::move(state->callback);
    state->callback = nullptr;
    // The flag is already set here, so the woken worker sees it and drops the transfer without
    // waiting out its poll. Handles from FakeHttpClient have no wake function.
    if (_wake) {
        _wake();
    }
}

bool HttpRequestHandle::IsPending() const {
    const auto state = _state.lock();
    return state && !state->settled.load();
}

void HttpRequestGroup::Add(HttpRequestHandle handle) {
    // Forgets requests that are already settled, so the list does not keep growing in a long-lived
    // service.
    std::erase_if(_handles, [](const HttpRequestHandle& h) { return !h.IsPending(); });
    _handles.push_back(std::move(handle));
}

void HttpRequestGroup::CancelAll() {
    for (auto& handle : _handles) {
        handle.Cancel();
    }
    _handles.clear();
}

struct HttpClient::Multi {
    Multi() : handle(curl_multi_init()) {}
    ~Multi() { curl_multi_cleanup(handle); }
    Multi(const Multi&) = delete;
    Multi& operator=(const Multi&) = delete;

    // May be called from other threads while the worker polls. A wake-up sent between two polls is
    // not lost: it makes the next poll return at once.
    void Wake() const { curl_multi_wakeup(handle); }

    CURLM* handle;
};

// One running request with the buffers curl writes to. curl keeps the addresses of the object and
// of `errorText`, so a Transfer must not move; that is why it cannot be copied and is held by
// unique_ptr.
struct HttpClient::Transfer {
    Transfer(CURLM* multiHandle, std::shared_ptr<HttpRequestState> requestState, std::string text)
        : multi(multiHandle), easy(curl_easy_init()), state(std::move(requestState)),
          description(std::move(text)) {}
    // The easy handle leaves the multi handle before it is cleaned up, and the header list it
    // refers to is freed last. This touches the multi handle, so it must run on the worker or
    // after the worker has been joined.
    ~Transfer() {
        curl_multi_remove_handle(multi, easy);
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Called by curl for each piece of the body. Returning fewer bytes than were offered makes
    // curl abort the transfer; `tooLarge` records the reason for Result. A reply of exactly
    // 16777216 bytes still fits.
    static std::size_t Receive(char* data, std::size_t size, std::size_t count, void* user) {
        auto& self = *static_cast<Transfer*>(user);
        const std::size_t bytes = size * count;
        if (self.reply.size() + bytes > kMaxReplyBytes) {
            self.tooLarge = true;
            return 0;
        }
        self.reply.append(data, bytes);
        return bytes;
    }

    void Configure(const HttpRequest& request) {
        curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
        // Lets Run find the Transfer again from the easy handle in a completion message.
        curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
        // Keeps curl from using signals for timeouts, which does not suit a program with several
        // threads.
        curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
        // curl takes a total timeout of 0 as no limit, so zero and negative values become 1 ms.
        const long timeoutMs = std::max<long>(1, static_cast<long>(request.timeout.count()));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
        curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
        curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
        curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorText);

        for (const auto& [name, value] : request.headers) {
            headers = curl_slist_append(headers, (name + ": " + value).c_str());
        }
        if (!request.bearerToken.empty()) {
            headers = curl_slist_append(headers, ("Authorization: Bearer " + request.bearerToken).c_str());
        }
        if (request.method == HttpMethod::Post) {
            if (!HasHeader(request, "Content-Type")) {
                headers = curl_slist_append(headers, "Content-Type: application/json");
            }
            // No "100 Continue" round trip before the body.
            headers = curl_slist_append(headers, "Expect:");
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            // The size has to be set before the body: COPYPOSTFIELDS copies that many bytes, where
            // it would otherwise stop at the first zero byte. The copy is needed because the
            // request is gone after this round of Run while the transfer goes on.
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
            curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, request.body.c_str());
        }
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }

    // Call once per transfer, since the reply is moved out. An error status such as 404 is still a
    // complete response here, with its code and body and an empty `error`.
    HttpResponse Result(CURLcode code) {
        HttpResponse response;
        if (code == CURLE_OK) {
            curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.statusCode);
            response.body = std::move(reply);
        } else if (tooLarge) {
            response.error = "reply larger than " + std::to_string(kMaxReplyBytes) + " bytes";
        } else {
            response.error = errorText[0] != '\0' ? errorText : curl_easy_strerror(code);
        }
        return response;
    }

    CURLM* multi;
    CURL* easy;
    curl_slist* headers = nullptr;
    std::shared_ptr<HttpRequestState> state;
    std::string description;
    std::string reply;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};
};

HttpClient::HttpClient(PostToMain postToMain) : _postToMain(std::move(postToMain)) {
    EnsureCurlInitialized();
    _multi = std::make_shared<Multi>();
    // Started last, because Run uses the multi handle at once.
    _worker = std::thread([this] { Run(); });
}

HttpClient::~HttpClient() {
    {
        std::lock_guard lock(_mutex);
        // Set before the wake-up, so that the worker finds it when its poll returns.
        _stopping = true;
    }
    _multi->Wake();
    _worker.join();
    // Undelivered transfers and requests are dropped here, on the owner's thread.
    _transfers.clear();
}

HttpRequestHandle HttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto state = std::make_shared<HttpRequestState>();
    state->callback = std::move(callback);
    // Only a weak reference, so a handle kept after the client is gone wakes nothing and does not
    // keep the multi handle alive.
    HttpRequestHandle handle(state, [multi = std::weak_ptr<Multi>(_multi)] {
        if (const auto locked = multi.lock()) {
            locked->Wake();
        }
    });
    std::string description = Describe(request);
    Log(LogLevel::Debug, description + DescribeBody(request));
    if (!HeadersAreSafe(request)) {
        // Refused requests also go through PostToMain instead of calling back from inside Send,
        // and never reach the worker.
        Deliver(_postToMain, std::move(state), {0, {}, "header name or value not allowed"},
                std::move(description));
        return handle;
    }
    {
        std::lock_guard lock(_mutex);
        _incoming.push_back({std::move(request), std::move(state), std::move(description)});
    }
    _multi->Wake();
    return handle;
}

void HttpClient::Run() {
    CURLM* const multi = _multi->handle;
    for (;;) {
        std::vector<Pending> incoming;
        {
            std::lock_guard lock(_mutex);
            // Transfers still running are left in the list; the destructor clears them after the
            // join.
            if (_stopping) {
                return;
            }
            // Taking the whole queue at once keeps the lock short: curl runs without it, so Send
            // does not wait for the network.
            incoming.swap(_incoming);
        }
        for (auto& pending : incoming) {
            // Cancelled while still queued, so no connection is opened.
            if (pending.state->settled.load()) {
                continue;
            }
            auto transfer =
                std::make_unique<Transfer>(multi, std::move(pending.state), std::move(pending.description));
            transfer->Configure(pending.request);
            curl_multi_add_handle(multi, transfer->easy);
            _transfers.push_back(std::move(transfer));
        }
        // Destroying a cancelled transfer takes it out of the multi handle before the next
        // perform.
        std::erase_if(_transfers, [](const auto& transfer) { return transfer->state->settled.load(); });

        int running = 0;
        curl_multi_perform(multi, &running);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            if (message->msg != CURLMSG_DONE) {
                continue;
            }
            Transfer* done = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &done);
            // Copied now, because the message is no longer valid once the erase below removes its
            // easy handle.
            const CURLcode code = message->data.result;
            const auto found = std::find_if(_transfers.begin(), _transfers.end(),
                                            [done](const auto& transfer) { return transfer.get() == done; });
            Deliver(_postToMain, done->state, done->Result(code), done->description);
            _transfers.erase(found);
        }
        // Sleeps until there is socket activity, a curl timer, a wake-up or one second has passed.
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
}

HttpRequestHandle FakeHttpClient::Send(HttpRequest request, HttpCallback callback) {
    auto state = std::make_shared<HttpRequestState>();
    state->callback = std::move(callback);
    _sent.push_back({std::move(request), state});
    return HttpRequestHandle(state);
}

bool FakeHttpClient::Respond(std::size_t index, HttpResponse response) {
    // Refers to the shared state itself, not to the list entry, so it stays valid if the callback
    // calls Send and the list reallocates. An index that was never sent makes `at` throw.
    auto& state = *_sent.at(index).state;
    if (state.settled.exchange(true)) {
        return false;
    }
    auto callback = std::move(state.callback);
    state.callback = nullptr;
    if (callback) {
        callback(response);
    }
    return true;
}

} // namespace platform
