/*
 * Starts the real programs a deploy test needs and waits until each one is reachable.
 * ServiceInstance launches the naming-service build with the given options and learns its port by
 * polling its standard error for the listening line. Nginx finds the system binary and writes a
 * top-level nginx.conf that keeps everything inside the test directory and includes a rewritten
 * copy of the shipped site configuration. It then starts nginx and polls its port until it accepts
 * a TCP connection, retrying on a fresh port when the chosen one was taken. Both keep their
 * process in a ChildProcess, so a program still running when its owner goes is killed and reaped.
 */
#include "deployment.h"

#include <signal.h>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/regex.hpp>
#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace namer::deploy {
namespace {

constexpr auto poll_interval = std::chrono::milliseconds(20);
constexpr int nginx_port_attempts = 5;
constexpr auto stop_timeout = std::chrono::seconds(10);

void write_file(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

// `text` with every match of `pattern` replaced; throws unless there were `expected` matches, so that a changed
// configuration fails the test instead of being tested half adapted.
std::string replace_counted(const std::string& text, const std::string& pattern, const std::string& replacement,
                            int expected) {
    const boost::regex expression(pattern);
    // Counting before replacing lets a pattern that matches too often or not at all fail loudly;
    // regex_replace alone would change the text silently.
    const auto matches = std::distance(boost::sregex_iterator(text.begin(), text.end(), expression), {});
    if (matches != expected)
        throw std::runtime_error("deploy/nginx/naming-service.conf: " + std::to_string(matches) + " lines match " +
                                 pattern + ", the test expects " + std::to_string(expected));
    return boost::regex_replace(text, expression, replacement);
}

// The shipped configuration with the test's addresses and files.
std::string adapted_configuration(const std::string& directory, unsigned short port,
                                  const std::vector<unsigned short>& instance_ports) {
    std::string text = read_file(NAMER_DEPLOY_DIR "/nginx/naming-service.conf");
    if (text.empty())
        throw std::runtime_error("cannot read " NAMER_DEPLOY_DIR "/nginx/naming-service.conf");
    // The instance lines become one line per test instance, with the shipped parameters.
    const boost::regex instance_line(R"(\n( *)server 127\.0\.0\.1:\d+( [^;\n]*)?;)");
    boost::smatch first;
    if (!boost::regex_search(text, first, instance_line))
        throw std::runtime_error("deploy/nginx/naming-service.conf lists no instance");
    std::string instances;
    for (unsigned short instance : instance_ports)
        instances += "\n" + first[1].str() + "server 127.0.0.1:" + std::to_string(instance) + first[2].str() + ";";
    // The first pass removes the line the match came from and the second removes every other
    // shipped instance line; the generated lines then go in where the first one stood.
    text = boost::regex_replace(text, instance_line, "", boost::format_first_only);
    text = boost::regex_replace(text, instance_line, "");
    text.insert(static_cast<std::size_t>(first.position()), instances);

    // The IPv4 listen becomes the chosen loopback port, and the IPv6 listen line is removed
    // together with its leading newline, so nginx binds only that port.
    text = replace_counted(text, R"(listen 80;)", "listen 127.0.0.1:" + std::to_string(port) + ";", 1);
    text = replace_counted(text, R"(\n *listen \[::\]:80;)", "", 1);
    // Exactly two log paths are expected, and both are moved into the test directory.
    return replace_counted(text, R"(/var/log/nginx/)", directory + "/", 2);
}

std::string main_configuration(const std::string& directory) {
    std::string temporary;
    for (const char* kind : {"client_body", "proxy", "fastcgi", "uwsgi", "scgi"})
        temporary += "    " + std::string(kind) + "_temp_path " + directory + "/" + kind + ";\n";
    // daemon off keeps the master in the foreground as the very process ChildProcess started, so
    // signals and the exit status concern it; the pid file, error log and every temp path go into
    // the test directory.
    return "daemon off;\nmaster_process on;\nworker_processes 2;\npid " + directory + "/nginx.pid;\nerror_log " +
           directory + "/error.log info;\nevents { worker_connections 512; }\nhttp {\n    access_log off;\n" +
           temporary + "    include " + directory + "/naming-service.conf;\n}\n";
}

bool accepts_connections(unsigned short port) {
    boost::asio::io_context io;
    boost::asio::ip::tcp::socket socket(io);
    boost::system::error_code ec;
    // The error_code overload reports a refused connection instead of throwing; the socket closes
    // on return.
    socket.connect({boost::asio::ip::make_address("127.0.0.1"), port}, ec);
    return !ec;
}

} // namespace

ServiceInstance::ServiceInstance(const TemporaryDirectory& directory, const std::string& name,
                                 std::vector<std::string> options)
    : stdout_path_(directory.file(name + ".out")), stderr_path_(directory.file(name + ".err")) {
    // The program path becomes argv[0], because ChildProcess spawns argv exactly as given.
    options.insert(options.begin(), NAMER_SERVICE_PROGRAM);
    process_ = std::make_unique<ChildProcess>(options, stdout_path_, stderr_path_);
    const boost::regex listening(R"(listening on http://[0-9.]+:(\d+)/)");
    const auto deadline = std::chrono::steady_clock::now() + start_timeout;
    boost::smatch match;
    for (;;) {
        const std::string text = messages();
        // The port comes from the program's own message, so options that choose port 0 still yield
        // the real port.
        if (boost::regex_search(text, match, listening)) {
            port_ = static_cast<unsigned short>(std::stoi(match[1]));
            return;
        }
        // A zero-timeout wait polls once: a program that has already exited, or a passed deadline,
        // ends the loop with its standard error in the exception.
        if (process_->wait(std::chrono::milliseconds(0)) || std::chrono::steady_clock::now() > deadline)
            throw std::runtime_error("naming-service " + name + " did not start listening: " + text);
        std::this_thread::sleep_for(poll_interval);
    }
}

std::string Nginx::program() {
    const char* path = std::getenv("PATH");
    std::string folders = std::string(path ? path : "") + ":/usr/sbin:/sbin";
    // The fallback folders go after PATH. With PATH "/a::/b" the segments are "/a", "" (skipped by
    // end > at), "/b", "/usr/sbin" and "/sbin", and the last segment moves at past the end, which
    // ends the loop.
    for (std::size_t at = 0; at <= folders.size();) {
        std::size_t end = folders.find(':', at);
        if (end == std::string::npos)
            end = folders.size();
        const std::string candidate = folders.substr(at, end - at) + "/nginx";
        if (end > at && is_executable(candidate))
            return candidate;
        at = end + 1;
    }
    return "";
}

Nginx::Nginx(const TemporaryDirectory& directory, const std::vector<unsigned short>& instance_ports)
    : directory_(directory), access_log_path_(directory.file("naming-service.access.log")) {
    const std::string nginx = program();
    if (nginx.empty())
        throw std::runtime_error("nginx is not installed (scripts/packages.txt lists nginx-light)");
    write_file(directory.file("nginx.conf"), main_configuration(directory.path()));
    // The free port may be taken before nginx binds it: then another one is tried.
    for (int attempt = 0; attempt < nginx_port_attempts; ++attempt) {
        // Each attempt takes a new port and writes a new configuration; replacing process_
        // destroys the previous ChildProcess, which kills and reaps an nginx still running from
        // that attempt.
        port_ = free_port();
        write_file(directory.file("naming-service.conf"),
                   adapted_configuration(directory.path(), port_, instance_ports));
        process_ = std::make_unique<ChildProcess>(
            std::vector<std::string>{nginx, "-p", directory.path() + "/", "-c", directory.file("nginx.conf")},
            directory.file("nginx.out"), directory.file("nginx.err"));
        const auto deadline = std::chrono::steady_clock::now() + start_timeout;
        // Ready means the port accepts a connection; an exited master or the start timeout ends
        // this attempt.
        while (!process_->wait(std::chrono::milliseconds(0)) && std::chrono::steady_clock::now() < deadline) {
            if (accepts_connections(port_))
                return;
            std::this_thread::sleep_for(poll_interval);
        }
        // Only a bind conflict, found in nginx's standard error or its error logs, leads to
        // another attempt; any other failure stops retrying and is reported below.
        if ((read_file(directory.file("nginx.err")) + error_log()).find("Address already in use") == std::string::npos)
            break;
    }
    throw std::runtime_error("nginx did not start: " + read_file(directory.file("nginx.err")) + error_log());
}

Nginx::~Nginx() {
    // The master ends its workers on SIGTERM and then itself; killed outright, it would leave them running.
    process_->send_signal(SIGTERM);
    // If the master has not ended within stop_timeout, the ChildProcess destructor then kills it
    // with SIGKILL.
    process_->wait(stop_timeout);
}

std::string Nginx::error_log() const {
    return read_file(directory_.file("error.log")) + read_file(directory_.file("naming-service.error.log"));
}

} // namespace namer::deploy
