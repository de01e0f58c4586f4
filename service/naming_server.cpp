#include "service/naming_server.h"

#include <array>
#include <atomic>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <condition_variable>
#include <future>
#include <mutex>
#include <optional>
#include <random>
#include <thread>
#include <unordered_set>
#include <vector>

#include "service/access_log.h"
#include "service/message_page.h"
#include "service/naming_service.h"
#include "service/server_metrics.h"

namespace namer::service {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;

constexpr const char* server_name = "naming-service";
constexpr std::string_view page_content_type = "text/html; charset=GBK";
constexpr std::string_view plain_content_type = "text/plain; charset=utf-8";
constexpr auto accept_retry_delay = std::chrono::milliseconds(100);

#ifdef NAMER_SERVICE_VERSION
constexpr std::string_view version = NAMER_SERVICE_VERSION;
#else
constexpr std::string_view version = "unknown";
#endif

class Session;

// What every connection of one server shares.
struct Shared {
    Shared(std::shared_ptr<const NameData> data, std::uint64_t seed, ServerOptions server_options, std::size_t threads)
        : service(std::move(data), seed), options(std::move(server_options)), metrics(threads), sessions(threads) {}

    void connection_closed() {
        metrics.connection_closed();
        if (draining) {
            const std::lock_guard<std::mutex> lock(closed_mutex);
            all_closed.notify_all();
        }
    }

    // True when every connection closed within `timeout`.
    bool wait_until_closed(std::chrono::milliseconds timeout) {
        std::unique_lock<std::mutex> lock(closed_mutex);
        return all_closed.wait_for(lock, timeout, [this] { return metrics.connections_open() == 0; });
    }

    NamingService service;
    ServerOptions options;
    ServerMetrics metrics;
    std::atomic<bool> draining{false};
    // The sessions of each serving thread, touched only by that thread (or after the threads have ended).
    std::vector<std::unordered_set<Session*>> sessions;
    std::mutex closed_mutex;
    std::condition_variable all_closed;
};

// A reply as the server writes it.
struct Reply {
    int status = 200;
    std::string body;
    std::string_view content_type = page_content_type;
    std::string allow; // the methods the path takes, for a 405 reply
};

Reply page_reply(ServiceReply answer) {
    return {answer.status, std::move(answer.body), page_content_type, std::move(answer.allow)};
}

// The operator's pages, /healthz and /metrics; nothing for the paths the naming service answers.
std::optional<Reply> operator_page(Shared& shared, std::string_view method, std::string_view target) {
    const std::string_view path = target.substr(0, target.find('?'));
    if (path != "/healthz" && path != "/metrics")
        return std::nullopt;
    if (method != "GET" && method != "HEAD")
        return Reply{405, "method not allowed\n", plain_content_type, "GET, HEAD"};
    if (path == "/metrics")
        return Reply{200, shared.metrics.render(version), metrics_content_type, {}};
    if (shared.draining)
        return Reply{503, "draining\n", plain_content_type, {}};
    return Reply{200, "serving\n", plain_content_type, {}};
}

std::string_view view(beast::string_view text) {
    return std::string_view(text.data(), text.size());
}

bool is_parse_error(const beast::error_code& ec) {
    return &ec.category() == &beast::http::make_error_code(http::error::bad_target).category();
}

// The reply to a request the parser refused, and the log status for it.
Reply refusal(const beast::error_code& ec) {
    if (ec == http::error::header_limit)
        return {431, render_message_page(u8"请求头太大", u8"请求头超过 8 KiB。"), page_content_type, {}};
    if (ec == http::error::body_limit)
        return {413, render_message_page(u8"请求正文太大", u8"请求正文超过 64 KiB。"), page_content_type, {}};
    return {400, render_message_page(u8"请求有误", u8"无法解析这个 HTTP 请求。"), page_content_type, {}};
}

// The status line and header fields of a reply, into `out` (its storage kept from the last reply). Fields in this
// order and form are what the client has always read.
void write_head(std::string& out, const Reply& reply, std::size_t content_length, bool close) {
    const beast::string_view reason = http::obsolete_reason(static_cast<http::status>(reply.status));
    out.assign("HTTP/1.1 ");
    out += std::to_string(reply.status);
    out += ' ';
    out.append(reason.data(), reason.size());
    out += "\r\nServer: ";
    out += server_name;
    out += "\r\nContent-Type: ";
    out += reply.content_type;
    if (!reply.allow.empty()) {
        out += "\r\nAllow: ";
        out += reply.allow;
    }
    if (close)
        out += "\r\nConnection: close";
    out += "\r\nContent-Length: ";
    out += std::to_string(content_length);
    out += "\r\n\r\n";
}

// One client connection, served by one thread from its first request to its close.
class Session : public std::enable_shared_from_this<Session> {
public:
    // Counted as open from here to the destructor.
    Session(tcp::socket&& socket, std::shared_ptr<Shared> shared, std::size_t thread)
        : stream_(std::move(socket)), shared_(std::move(shared)), thread_(thread) {
        shared_->metrics.connection_opened();
        beast::error_code ec;
        const tcp::endpoint peer = stream_.socket().remote_endpoint(ec);
        client_ = ec ? std::string("-") : peer.address().to_string();
    }

    ~Session() {
        shared_->sessions[thread_].erase(this);
        shared_->connection_closed();
    }

    // On the session's own thread.
    void start() {
        shared_->sessions[thread_].insert(this);
        read();
    }

    // On the session's own thread, when the server begins to drain: a connection that waits for another request
    // is closed now; one with a request begun is answered first.
    void drain() {
        if (waiting_ && served_ > 0 && !parser_->got_some() && buffer_.size() == 0)
            abort();
    }

private:
    void read() {
        if (shared_->draining && served_ > 0) {
            close();
            return;
        }
        parser_.emplace();
        parser_->header_limit(static_cast<std::uint32_t>(max_request_header_bytes));
        parser_->body_limit(max_request_body_bytes);
        stream_.expires_after(shared_->options.read_timeout);
        waiting_ = true;
        http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::on_read, shared_from_this()));
    }

    void on_read(beast::error_code ec, std::size_t) {
        waiting_ = false;
        started_ = std::chrono::steady_clock::now();
        if (ec == beast::error::timeout) {
            // The stream is closed already; a request that had begun is logged the way servers log a 408.
            if (parser_->got_some() || buffer_.size() > 0)
                record(408, 0, false);
            return;
        }
        if (ec == http::error::end_of_stream || ec == http::error::partial_message) {
            close();
            return;
        }
        if (ec && is_parse_error(ec)) {
            reply(refusal(ec), false, true);
            return;
        }
        if (ec)
            return; // reset by the peer, or the server is stopping

        const auto& request = parser_->get();
        const std::string_view method = view(request.method_string());
        const std::string_view target = view(request.target());
        std::optional<Reply> answer = operator_page(*shared_, method, target);
        if (!answer)
            answer = page_reply(shared_->service.handle(method, target, request.body()));
        reply(std::move(*answer), request.method() == http::verb::head, !request.keep_alive());
    }

    // Writes the head and the body in one go, without a copy of the body.
    void reply(Reply answer, bool head_only, bool close_after) {
        close_after_ = close_after || shared_->draining;
        status_ = answer.status;
        body_ = std::move(answer.body);
        write_head(head_, answer, body_.size(), close_after_);
        if (head_only)
            body_.clear();
        // The write waits behind the requests this thread already has in hand, so that their replies go out
        // together: a client still reading the first is not woken again for each of the others.
        asio::post(stream_.get_executor(), [self = shared_from_this()] { self->write(); });
    }

    void write() {
        stream_.expires_after(shared_->options.write_timeout);
        const std::array<asio::const_buffer, 2> buffers = {asio::buffer(head_), asio::buffer(body_)};
        asio::async_write(stream_, buffers, beast::bind_front_handler(&Session::on_write, shared_from_this()));
    }

    void on_write(beast::error_code ec, std::size_t) {
        record(static_cast<unsigned>(status_), body_.size(), true);
        ++served_;
        if (ec)
            return;
        if (close_after_) {
            close();
            return;
        }
        read();
    }

    // The access log line and the metrics of one request; `answered` when a reply was written.
    void record(unsigned status, std::size_t bytes, bool answered) {
        std::optional<std::chrono::nanoseconds> duration;
        if (answered)
            duration = std::chrono::steady_clock::now() - started_;
        shared_->metrics.count_request(thread_, parser_ ? view(parser_->get().target()) : std::string_view(),
                                       static_cast<int>(status), duration);
        if (!shared_->options.access_log)
            return;
        LoggedRequest entry{client_, request_line(status), static_cast<int>(status), bytes,
                            std::chrono::system_clock::now()};
        shared_->options.access_log(common_log_line(entry));
    }

    // "POST /showName.php HTTP/1.1" for a request read in full; without the version for one refused; empty for one
    // given up (408) or when nothing could be read.
    std::string request_line(unsigned status) const {
        if (status == 408 || !parser_ || parser_->get().method_string().empty())
            return {};
        const auto& request = parser_->get();
        std::string line = std::string(view(request.method_string())) + " " + std::string(view(request.target()));
        if (parser_->is_done())
            line += " HTTP/" + std::to_string(request.version() / 10) + "." + std::to_string(request.version() % 10);
        return line;
    }

    // Ends the connection after the last reply: the client reads to the end, then sees it closed.
    void close() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_send, ec);
    }

    // Ends the connection at once; the pending read ends with an error.
    void abort() {
        beast::error_code ec;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ec);
        stream_.socket().close(ec);
    }

    beast::tcp_stream stream_;
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    std::string head_;
    std::string body_;
    std::shared_ptr<Shared> shared_;
    std::size_t thread_;
    std::string client_;
    int status_ = 0;
    std::uint64_t served_ = 0;
    std::chrono::steady_clock::time_point started_;
    bool close_after_ = false;
    bool waiting_ = false; // a read of the next request is pending
};

std::uint64_t fresh_seed() {
    std::random_device device;
    return (static_cast<std::uint64_t>(device()) << 32) ^ device() ^
           static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace

// One io_context per serving thread, each running alone: connections are dealt out in turn, so the threads share
// no queue and no lock. The first context also runs the acceptor.
struct NamingServer::Running {
    explicit Running(int threads)
        : contexts(make_contexts(threads)), acceptor(*contexts.front()), retry(*contexts.front()) {}

    static std::vector<std::unique_ptr<asio::io_context>> make_contexts(int count) {
        std::vector<std::unique_ptr<asio::io_context>> made;
        for (int i = 0; i < count; ++i)
            made.push_back(std::make_unique<asio::io_context>(1));
        return made;
    }

    void accept() {
        const std::size_t thread = next_context++ % contexts.size();
        acceptor.async_accept(*contexts[thread], [this, thread](beast::error_code ec, tcp::socket socket) {
            if (ec == asio::error::operation_aborted || !acceptor.is_open())
                return;
            if (ec) {
                // Out of descriptors or a failed handshake: try again shortly instead of spinning.
                retry.expires_after(accept_retry_delay);
                retry.async_wait([this](beast::error_code wait_ec) {
                    if (!wait_ec)
                        accept();
                });
                return;
            }
            start_session(std::move(socket), thread);
            accept();
        });
    }

    void start_session(tcp::socket&& socket, std::size_t thread) {
        // The handler holds the only reference, so the session ends on its own thread.
        auto session = std::make_shared<Session>(std::move(socket), shared, thread);
        asio::post(*contexts[thread], [session = std::move(session)] { session->start(); });
    }

    // Takes the connections the system has completed but the server not yet accepted (their clients have sent
    // their requests already), then closes the acceptor.
    void stop_accepting() {
        beast::error_code ec;
        acceptor.non_blocking(true, ec);
        while (!ec) {
            const std::size_t thread = next_context++ % contexts.size();
            tcp::socket socket = acceptor.accept(*contexts[thread], ec);
            if (!ec)
                start_session(std::move(socket), thread);
        }
        acceptor.close(ec);
        retry.cancel();
    }

    // The contexts are destroyed last: with them go the handlers still queued, and the open sessions.
    std::vector<std::unique_ptr<asio::io_context>> contexts;
    tcp::acceptor acceptor;
    asio::steady_timer retry;
    std::shared_ptr<Shared> shared;
    std::vector<std::thread> threads;
    std::size_t next_context = 0;
    std::uint16_t port = 0;
};

NamingServer::NamingServer(ServerOptions options) : options_(std::move(options)) {}

NamingServer::~NamingServer() {
    stop();
}

std::error_code NamingServer::start(const std::string& bind, std::uint16_t port, std::optional<std::uint64_t> seed) {
    stop();
    beast::error_code ec;
    const asio::ip::address address = asio::ip::make_address(bind, ec);
    if (ec)
        return ec;
    if (!options_.data)
        options_.data = NameData::load_embedded();

    const int threads = std::max(1, options_.threads);
    auto running = std::make_unique<Running>(threads);
    const tcp::endpoint endpoint(address, port);
    running->acceptor.open(endpoint.protocol(), ec);
    if (ec)
        return ec;
#ifndef _WIN32
    // A restarted service must get its port back while old connections linger in TIME_WAIT. On Windows the same
    // option would let a second server take a port in use, so it is left off there.
    running->acceptor.set_option(asio::socket_base::reuse_address(true), ec);
#endif
    if (!ec)
        running->acceptor.bind(endpoint, ec);
    if (!ec)
        running->acceptor.listen(asio::socket_base::max_listen_connections, ec);
    if (ec)
        return ec;
    running->port = running->acceptor.local_endpoint().port();
    running->shared =
        std::make_shared<Shared>(options_.data, seed ? *seed : fresh_seed(), options_, running->contexts.size());
    running->accept();
    for (const auto& context : running->contexts)
        running->threads.emplace_back([io = context.get()] {
            // Keep running while the server runs, whether or not a connection is open.
            auto guard = asio::make_work_guard(*io);
            io->run();
        });
    running_ = std::move(running);
    return {};
}

std::uint16_t NamingServer::port() const {
    return running_ ? running_->port : 0;
}

void NamingServer::stop() {
    if (!running_)
        return;
    for (const auto& context : running_->contexts)
        context->stop();
    for (std::thread& thread : running_->threads)
        thread.join();
    // Destroying the io_context destroys the handlers still queued, and with them the open sessions.
    running_.reset();
}

bool NamingServer::drain(std::chrono::milliseconds timeout) {
    if (!running_)
        return true;
    Running& running = *running_;
    Shared& shared = *running.shared;

    // Once the acceptor is closed no connection is added; then the open ones are told. The flag is raised only
    // then, so that no connection is closed for draining while a new one could still be accepted.
    std::promise<void> closed;
    asio::post(*running.contexts.front(), [&running, &closed] {
        running.stop_accepting();
        closed.set_value();
    });
    closed.get_future().wait();
    shared.draining = true;
    for (std::size_t thread = 0; thread < running.contexts.size(); ++thread)
        asio::post(*running.contexts[thread], [&shared, thread] {
            for (Session* session : shared.sessions[thread])
                session->drain();
        });

    const bool finished = shared.wait_until_closed(timeout);
    stop();
    return finished;
}

} // namespace namer::service
