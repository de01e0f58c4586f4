/*
 * A test HTTP server on 127.0.0.1. The constructor binds and listens, then starts a thread that
 * accepts connections and gives each one its own thread. Each connection reads one request,
 * records it, asks the handler for a response, then either sends it or holds until release_held or
 * destruction, and closes. mutex_ guards the recorded requests, the open client sockets, the
 * connection threads and both flags. changed_ wakes held connections when either flag is set.
 */
#include "loopback_server.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <algorithm>
#include <cstdlib>

namespace namer::test {
namespace {

// Built as a function-local static, so WSAStartup runs once, before the first socket is made.
struct WinsockStartup {
    WinsockStartup() {
        WSADATA data;
        WSAStartup(MAKEWORD(2, 2), &data);
    }
};

// Returns false if the peer closes or recv fails before the head or the body is complete. Bytes
// read past the blank line start the body.
bool read_request(SOCKET client, ReceivedRequest& request) {
    std::string data;
    char buffer[4096];
    std::size_t head_end = std::string::npos;
    while ((head_end = data.find("\r\n\r\n")) == std::string::npos) {
        const int n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    request.head = data.substr(0, head_end + 4);
    std::size_t length = 0;
    std::string lower = request.head;
    // The head is lower-cased so that any spelling of the field matches. The leading "\r\n" keeps
    // the search from matching inside the request line, and 17 is the length of
    // "\r\ncontent-length:". Without the field, the length stays 0.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::size_t field = lower.find("\r\ncontent-length:");
    if (field != std::string::npos)
        length = std::strtoul(lower.c_str() + field + 17, nullptr, 10);
    request.body = data.substr(head_end + 4);
    while (request.body.size() < length) {
        const int n = recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return false;
        request.body.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
}

// Loops because send may take only part of the data, and gives up silently when it fails.
void send_all(SOCKET client, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        const int n = send(client, data.data() + sent, static_cast<int>(data.size() - sent), 0);
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

} // namespace

// The socket is bound to the port given; when 0 is given, getsockname reads back the port the
// system chose. listener_ is set before the serve thread starts, which reads it.
LoopbackServer::LoopbackServer(Handler handler, int port) : handler_(std::move(handler)) {
    static WinsockStartup startup;
    SOCKET listener = socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<u_short>(port));
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, SOMAXCONN);
    int size = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
    port_ = ntohs(address.sin_port);
    listener_ = listener;
    thread_ = std::thread([this] { serve(); });
}

// The order matters. Setting stopping_ wakes held connections. Closing the listener makes accept
// fail, so serve returns and can be joined, after which no more connection threads are added.
// Shutting down open clients ends any recv still waiting. Only then are the connection threads
// joined.
LoopbackServer::~LoopbackServer() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    closesocket(static_cast<SOCKET>(listener_));
    thread_.join();
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (std::uintptr_t client : open_clients_)
            shutdown(static_cast<SOCKET>(client), SD_BOTH);
    }
    for (std::thread& t : connection_threads_)
        t.join();
}

void LoopbackServer::serve() {
    while (!stopping_) {
        SOCKET client = accept(static_cast<SOCKET>(listener_), nullptr, nullptr);
        if (client == INVALID_SOCKET)
            return;
        // Both lists change under the lock, so the destructor sees them consistently.
        std::lock_guard<std::mutex> lock(mutex_);
        open_clients_.push_back(client);
        connection_threads_.emplace_back([this, client] { serve_connection(client); });
    }
}

void LoopbackServer::serve_connection(std::uintptr_t socket_value) {
    SOCKET client = static_cast<SOCKET>(socket_value);
    ReceivedRequest request;
    if (read_request(client, request)) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // The request is recorded before the handler runs, so requests() also lists one whose
            // reply is being held.
            requests_.push_back(request);
        }
        const Response response = handler_(request);
        // A held response sends nothing; the client sees the connection close only after release
        // or stop.
        if (response.hang) {
            std::unique_lock<std::mutex> lock(mutex_);
            changed_.wait(lock, [this] { return release_held_ || stopping_; });
        } else {
            send_all(client, response.raw);
        }
    }
    shutdown(client, SD_SEND);
    closesocket(client);
    // The socket is removed from the list so that the destructor does not shut down a value that
    // is already closed.
    std::lock_guard<std::mutex> lock(mutex_);
    open_clients_.erase(std::remove(open_clients_.begin(), open_clients_.end(), socket_value), open_clients_.end());
}

// Returns a copy taken under the lock.
std::vector<ReceivedRequest> LoopbackServer::requests() {
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

// The flag stays set, so any connection that holds later returns at once.
void LoopbackServer::release_held() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        release_held_ = true;
    }
    changed_.notify_all();
}

std::string LoopbackServer::reply(const std::string& body, const std::string& extra_headers,
                                  const std::string& status) {
    // Content-Length is the body's size, and "Connection: close" matches the single request each
    // connection serves. extra_headers must end each header with "\r\n", since only one more
    // "\r\n" follows it.
    return "HTTP/1.1 " + status +
           "\r\nContent-Type: text/html; charset=GBK\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n" + extra_headers + "\r\n" + body;
}

} // namespace namer::test
