/*
 * Serves canned HTTP replies to tests over loopback. The constructor binds a port and starts an
 * accept thread, which hands each connection to a thread of its own; that thread reads one
 * request, records it, asks the handler for a reply, waits out the reply's delay and closes. One
 * mutex guards the recorded requests and pairs with the condition variable that ends delays early.
 * Destruction signals the stop, then joins the threads.
 */
#include "support/HttpTestServer.hpp"

#include <algorithm>
#include <arpa/inet.h>
#include <cctype>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace platform::test {

namespace {

std::string Lower(std::string text) {
    // The unsigned char parameter matters: tolower is undefined for negative values other than
    // EOF.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// Reads until the headers and the announced body are in, the peer closes, or nothing
// arrives for a second.
bool ReadRequest(int connection, HttpTestRequest& request) {
    std::string data;
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    char buffer[4096];
    for (;;) {
        // The 4 covers the blank line's two CRLF pairs. With headers ending at 50 and a
        // Content-Length of 10, reading goes on until 64 bytes are in. Without that header the
        // body counts as empty.
        if (headerEnd != std::string::npos && data.size() >= headerEnd + 4 + wanted) {
            break;
        }
        pollfd ready{connection, POLLIN, 0};
        if (poll(&ready, 1, 1000) <= 0) {
            return false;
        }
        const ssize_t got = recv(connection, buffer, sizeof buffer, 0);
        if (got <= 0) {
            return false;
        }
        data.append(buffer, static_cast<std::size_t>(got));
        if (headerEnd == std::string::npos && (headerEnd = data.find("\r\n\r\n")) != std::string::npos) {
            std::size_t lineEnd = data.find("\r\n");
            const std::string requestLine = data.substr(0, lineEnd);
            const auto space = requestLine.find(' ');
            request.method = requestLine.substr(0, space);
            // The target lies between the first and last space: in "GET /x?y=1 HTTP/1.1" these are
            // at 3 and 10, giving six characters.
            request.target = requestLine.substr(space + 1, requestLine.rfind(' ') - space - 1);
            // lineEnd sits on the CRLF before the next header. The last header's own CRLF is at
            // headerEnd, which ends the loop; a request without headers never enters it.
            while (lineEnd < headerEnd) {
                const std::size_t next = data.find("\r\n", lineEnd + 2);
                const std::string line = data.substr(lineEnd + 2, next - lineEnd - 2);
                const auto colon = line.find(':');
                if (colon != std::string::npos) {
                    const auto valueStart = line.find_first_not_of(' ', colon + 1);
                    request.headers[Lower(line.substr(0, colon))] =
                        valueStart == std::string::npos ? "" : line.substr(valueStart);
                }
                lineEnd = next;
            }
            if (const auto length = request.headers.find("content-length"); length != request.headers.end()) {
                wanted = std::stoul(length->second);
            }
        }
    }
    request.body = data.substr(headerEnd + 4, wanted);
    return true;
}

// send may take only part of the text, hence the loop. MSG_NOSIGNAL turns a closed peer into an
// error return instead of a SIGPIPE that could end the test process.
void WriteAll(int connection, std::string_view text) {
    while (!text.empty()) {
        const ssize_t sent = send(connection, text.data(), text.size(), MSG_NOSIGNAL);
        if (sent <= 0) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(sent));
    }
}

} // namespace

HttpTestServer::HttpTestServer(Handler handler) : _handler(std::move(handler)) {
    _listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // The address's port is still zero, so bind lets the system choose one; getsockname then
    // writes the chosen port back for Url to use.
    if (_listener < 0 || bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(_listener, 16) != 0 ||
        getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        throw std::runtime_error("test server: cannot listen on loopback");
    }
    _port = ntohs(address.sin_port);
    _acceptor = std::thread([this] { Accept(); });
}

HttpTestServer::~HttpTestServer() {
    {
        // Setting the flag under the mutex keeps a delayed reply from missing the wake-up between
        // testing the flag and going to sleep.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stopped.notify_all();
    // The acceptor goes first because it alone appends to the connection list, which must not grow
    // while it is being joined.
    _acceptor.join();
    for (auto& connection : _connections) {
        connection.join();
    }
    close(_listener);
}

std::string HttpTestServer::Url(std::string_view target) const {
    return "http://127.0.0.1:" + std::to_string(_port) + std::string(target);
}

std::vector<HttpTestRequest> HttpTestServer::Received() const {
    std::lock_guard lock(_mutex);
    return _received;
}

void HttpTestServer::Accept() {
    while (!_stopping) {
        pollfd ready{_listener, POLLIN, 0};
        // The 20 ms limit lets the loop notice a stop even when no client connects.
        if (poll(&ready, 1, 20) <= 0) {
            continue;
        }
        const int connection = accept4(_listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection >= 0) {
            _connections.emplace_back([this, connection] { Serve(connection); });
        }
    }
}

void HttpTestServer::Serve(int connection) {
    HttpTestRequest request;
    if (ReadRequest(connection, request)) {
        {
            std::lock_guard lock(_mutex);
            // Recorded before the handler runs, so a request is listed even if its reply is
            // delayed or cut off.
            _received.push_back(request);
        }
        const HttpTestReply reply = _handler(request);
        std::unique_lock lock(_mutex);
        // A zero delay returns at once with the flag's current value. True means the server is
        // stopping, and the reply is dropped.
        const bool stopped = _stopped.wait_for(lock, reply.delay, [this] { return _stopping.load(); });
        lock.unlock();
        if (!stopped) {
            WriteAll(connection, "HTTP/1.1 " + std::to_string(reply.status) +
                                     " Test\r\nContent-Type: application/json\r\nContent-Length: " +
                                     std::to_string(reply.body.size()) + "\r\nConnection: close\r\n\r\n" +
                                     reply.body);
        }
    }
    close(connection);
}

} // namespace platform::test
