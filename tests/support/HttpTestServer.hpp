#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform::test {

struct HttpTestRequest {
    std::string method;
    std::string target;                         // path and query
    std::map<std::string, std::string> headers; // names in lower case
    std::string body;
};

struct HttpTestReply {
    int status = 200;
    std::string body;
    // Held back this long before answering (cut short when the server stops).
    std::chrono::milliseconds delay{0};
};

// A minimal HTTP/1.1 server on an ephemeral loopback port: one request per connection,
// each connection on its own thread, answered by the handler.
class HttpTestServer {
public:
    using Handler = std::function<HttpTestReply(const HttpTestRequest&)>;

    explicit HttpTestServer(Handler handler);
    ~HttpTestServer();
    HttpTestServer(const HttpTestServer&) = delete;
    HttpTestServer& operator=(const HttpTestServer&) = delete;

    std::string Url(std::string_view target) const;
    std::vector<HttpTestRequest> Received() const;

private:
    void Accept();
    void Serve(int connection);

    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    mutable std::mutex _mutex;
    std::condition_variable _stopped;
    std::vector<HttpTestRequest> _received;
    std::vector<std::thread> _connections;
    std::thread _acceptor;
};

} // namespace platform::test
