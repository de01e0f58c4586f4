/*
 * Provides the shared pieces of the service tests: one embedded NameData per test program, GBK and
 * UTF-8 conversion wrappers, the client's reading of name lists and meaning paragraphs, and a
 * small raw HTTP client over Boost.Asio that talks to 127.0.0.1. HttpConnection keeps any bytes
 * read past one reply in pending_, so the next read_reply on the same connection starts with them.
 * http_exchange opens a connection, sends the bytes, reads one reply and then waits to see whether
 * the server closes the connection.
 */
#include "service_test_support.h"

#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>

#include "base/gbk.h"
#include "protocol/naming_protocol.h"
#include "text/pattern.h"
#include "text/text_between.h"

namespace namer::service::testing {

namespace asio = boost::asio;

std::shared_ptr<const NameData> shared_embedded_data() {
    // A function-local static is built on the first call and shared by every later call; since
    // C++11 its initialization happens once, even when several threads call at the same time.
    static const std::shared_ptr<const NameData> data = NameData::load_embedded();
    return data;
}

const NameData& embedded_data() {
    return *shared_embedded_data();
}

std::string gbk(std::string_view utf8) {
    return gbk_from_utf8(utf8);
}

std::string utf8(std::string_view gbk) {
    return utf8_from_gbk(gbk);
}

namespace {

// Compiles the expression on every call and collects group 1 of each match, in the order
// search_all returns them.
std::vector<std::string> group_ones(const std::string& expression, const std::string& text) {
    Pattern pattern;
    compile_pattern(pattern, expression);
    std::vector<std::string> result;
    for (const Match& match : search_all(pattern, text))
        result.push_back(group_text(match, text, 1));
    return result;
}

} // namespace

std::vector<std::string> client_names(const std::string& page) {
    // Only the text between the first "<ul>" and the next "</ul>" is searched, so a page without
    // such a list yields no names.
    return group_ones(protocol::item_expression, text_between(page, "<ul>", "</ul>"));
}

std::vector<std::string> client_paragraphs(const std::string& page) {
    return group_ones(protocol::paragraph_expression, page);
}

// Keeps the Asio types out of the header. io is declared first, so it is constructed before the
// socket that uses it and destroyed after it.
struct HttpConnection::Socket {
    asio::io_context io;
    asio::ip::tcp::socket socket{io};
};

HttpConnection::HttpConnection(unsigned short port) : socket_(std::make_unique<Socket>()) {
    // The connect overload without an error_code throws boost::system::system_error when nothing
    // listens on the port.
    socket_->socket.connect({asio::ip::make_address("127.0.0.1"), port});
}

HttpConnection::~HttpConnection() = default;

void HttpConnection::send(const std::string& bytes) {
    boost::system::error_code ec;
    // With the error_code overload a failed write does not throw; read_reply then finds the stream
    // ended and returns status 0.
    asio::write(socket_->socket, asio::buffer(bytes), ec);
}

namespace {

// Lowercases ASCII letters only, so header names compare without regard to case; other bytes,
// including GBK bytes, stay as they are.
std::string lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

} // namespace

HttpReply HttpConnection::read_reply(bool head) {
    HttpReply reply;
    char chunk[4096];
    boost::system::error_code ec;
    std::size_t header_end;
    // Reads until the blank line that ends the header has arrived; whatever comes after it (the
    // body, or a further reply) stays in pending_.
    while ((header_end = pending_.find("\r\n\r\n")) == std::string::npos) {
        const std::size_t got = socket_->socket.read_some(asio::buffer(chunk), ec);
        if (ec)
            return reply;
        pending_.append(chunk, got);
    }
    // header keeps the CRLF of its last line, so every line in the loop below ends at a "\r\n";
    // head also keeps the blank line.
    const std::string header = pending_.substr(0, header_end + 2);
    reply.head = pending_.substr(0, header_end + 4);
    pending_.erase(0, header_end + 4);
    // "HTTP/1.1 200 OK", then "Name: value" lines.
    const std::size_t space = header.find(' ');
    // The three characters after the first space, e.g. "HTTP/1.1 404 Not Found" gives 404.
    reply.status = std::stoi(header.substr(space + 1, 3));
    // Starts after the status line; each pass takes one "Name: value" line and moves at past its
    // CRLF.
    for (std::size_t at = header.find("\r\n") + 2; at < header.size();) {
        const std::size_t end = header.find("\r\n", at);
        const std::string line = header.substr(at, end - at);
        at = end + 2;
        const std::size_t colon = line.find(':');
        const std::string name = lower(line.substr(0, colon));
        // Spaces after the colon are skipped, so "Content-Length:   12" gives "12".
        const std::string value = line.substr(line.find_first_not_of(' ', colon + 1));
        if (name == "allow")
            reply.allow = value;
        else if (name == "content-type")
            reply.content_type = value;
        else if (name == "content-length")
            reply.content_length = value;
    }
    // A reply to HEAD, or one without Content-Length, has a body of 0 bytes, so nothing more is
    // read.
    const std::size_t length = head || reply.content_length.empty() ? 0 : std::stoul(reply.content_length);
    // If the stream ends before the whole body arrives, the loop stops and the body is shorter
    // than Content-Length.
    while (pending_.size() < length) {
        const std::size_t got = socket_->socket.read_some(asio::buffer(chunk), ec);
        if (ec)
            break;
        pending_.append(chunk, got);
    }
    // substr stops at the end of pending_, so a short read gives only the bytes received; the rest
    // stays in pending_ for the next reply.
    reply.body = pending_.substr(0, length);
    pending_.erase(0, length);
    return reply;
}

bool HttpConnection::closed_by_server(std::chrono::milliseconds wait) {
    // A server that keeps the connection open sends nothing more; one that closes it ends the stream at once.
    bool closed = false;
    char byte = 0;
    // Only end of stream or a reset counts as closed; a byte that arrives, or no event at all
    // within the wait, leaves closed false.
    socket_->socket.async_read_some(asio::buffer(&byte, 1), [&](const boost::system::error_code& ec, std::size_t) {
        closed = ec == asio::error::eof || ec == asio::error::connection_reset;
    });
    // An io_context that has run out of work or returned from an earlier run_for stays stopped
    // until restart, so run_for would do nothing without this call.
    socket_->io.restart();
    socket_->io.run_for(wait);
    return closed;
}

HttpReply http_exchange(unsigned short port, const std::string& request) {
    HttpConnection connection(port);
    connection.send(request);
    // A request that starts with "HEAD " gets a reply without a body.
    HttpReply reply = connection.read_reply(request.rfind("HEAD ", 0) == 0);
    // The close check runs only when a reply came, and it waits up to the default 500 ms.
    reply.connection_closed = reply.status != 0 && connection.closed_by_server();
    return reply;
}

std::string post_request(std::string_view path, std::string_view body) {
    // Content-Length is the body's size in bytes, and Connection: close asks the server to close
    // once it has replied.
    return "POST " + std::string(path) +
           " HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + std::string(body);
}

std::string get_request(std::string_view target) {
    return "GET " + std::string(target) + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

} // namespace namer::service::testing
