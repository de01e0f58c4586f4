// naming-service: the naming service on its own, one Common Log Format line per request on stdout (within a tenth
// of a second; written in batches).
//   naming-service [--bind ADDRESS] [--port PORT] [--seed NUMBER] [--threads COUNT] [--drain-timeout SECONDS]
//                  [--access-log on|off]
// SIGTERM or SIGINT drains it (see NamingServer::drain); a second one ends it at once.
#include <boost/asio/io_context.hpp>
#include <boost/asio/signal_set.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "service/access_log.h"
#include "service/naming_server.h"

namespace {

struct Arguments {
    std::string bind = "127.0.0.1";
    std::uint16_t port = namer::service::default_service_port;
    std::optional<std::uint64_t> seed;
    int threads = 0; // 0: one per processor
    std::chrono::seconds drain_timeout{10};
    bool access_log = true;
};

void usage(std::ostream& out) {
    out << "usage: naming-service [--bind ADDRESS] [--port PORT] [--seed NUMBER] [--threads COUNT]\n"
           "                      [--drain-timeout SECONDS] [--access-log on|off]\n"
           "  --bind           address to listen on (default 127.0.0.1)\n"
           "  --port           port to listen on (default "
        << namer::service::default_service_port
        << ")\n"
           "  --seed           seed for reproducible name lists\n"
           "  --threads        serving threads (default: one per processor)\n"
           "  --drain-timeout  on SIGTERM, how long to finish the requests in flight (default 10)\n"
           "  --access-log     one line per request on standard output (default on)\n";
}

// The decimal number in `text` if it is one and no larger than `limit`.
std::optional<std::uint64_t> number(std::string_view text, std::uint64_t limit) {
    if (text.empty() || text.size() > 20)
        return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        if (value > (limit - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

std::optional<Arguments> parse_arguments(int argc, char** argv) {
    Arguments arguments;
    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--help" || option == "-h") {
            usage(std::cout);
            std::exit(0);
        }
        if (i + 1 >= argc) {
            std::cerr << "naming-service: " << option << " needs a value\n";
            return std::nullopt;
        }
        const std::string_view value = argv[++i];
        if (option == "--bind") {
            arguments.bind = std::string(value);
        } else if (option == "--port") {
            const auto port = number(value, 65535);
            if (!port)
                return std::cerr << "naming-service: bad port " << value << "\n", std::nullopt;
            arguments.port = static_cast<std::uint16_t>(*port);
        } else if (option == "--seed") {
            arguments.seed = number(value, UINT64_MAX);
            if (!arguments.seed)
                return std::cerr << "naming-service: bad seed " << value << "\n", std::nullopt;
        } else if (option == "--threads") {
            const auto threads = number(value, 256);
            if (!threads || *threads == 0)
                return std::cerr << "naming-service: bad thread count " << value << "\n", std::nullopt;
            arguments.threads = static_cast<int>(*threads);
        } else if (option == "--drain-timeout") {
            const auto seconds = number(value, 3600);
            if (!seconds)
                return std::cerr << "naming-service: bad drain timeout " << value << "\n", std::nullopt;
            arguments.drain_timeout = std::chrono::seconds(*seconds);
        } else if (option == "--access-log") {
            if (value != "on" && value != "off")
                return std::cerr << "naming-service: --access-log takes on or off\n", std::nullopt;
            arguments.access_log = value == "on";
        } else {
            std::cerr << "naming-service: unknown option " << option << "\n";
            return std::nullopt;
        }
    }
    return arguments;
}

// SIGINT and SIGTERM, caught from construction on (so a signal right after the service says it listens is not lost)
// until wait() sees the first. Afterwards both have their default action again: a second one ends the process.
class StopSignal {
public:
    StopSignal() : signals_(io_, SIGINT, SIGTERM) {}

    void wait() {
        signals_.async_wait([](const boost::system::error_code&, int) {});
        io_.run();
        signals_.clear();
    }

private:
    boost::asio::io_context io_;
    boost::asio::signal_set signals_;
};

} // namespace

int main(int argc, char** argv) {
    const std::optional<Arguments> arguments = parse_arguments(argc, argv);
    if (!arguments) {
        usage(std::cerr);
        return 2;
    }

    // The log outlives the server, so every request's line is written.
    std::optional<namer::service::AccessLogWriter> log;
    namer::service::ServerOptions options;
    options.threads =
        arguments->threads ? arguments->threads : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    if (arguments->access_log) {
        log.emplace(stdout);
        options.access_log = [&log](const std::string& line) { log->write(line); };
    }

    StopSignal stop_signal;
    namer::service::NamingServer server(options);
    const std::error_code ec = server.start(arguments->bind, arguments->port, arguments->seed);
    if (ec) {
        std::cerr << "naming-service: cannot listen on " << arguments->bind << ":" << arguments->port << ": "
                  << ec.message() << "\n";
        return 1;
    }
    std::cerr << "naming-service: listening on http://" << arguments->bind << ":" << server.port() << "/\n";

    stop_signal.wait();
    const auto timeout = arguments->drain_timeout;
    std::cerr << "naming-service: draining: no new connections, up to " << timeout.count()
              << " s for the requests in flight (a second signal stops at once)\n";
    if (!server.drain(timeout)) {
        std::cerr << "naming-service: stopped with requests still unanswered after " << timeout.count() << " s\n";
        return 0;
    }
    std::cerr << "naming-service: stopped\n";
    return 0;
}
