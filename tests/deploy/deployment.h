#pragma once
#include <memory>
#include <string>
#include <vector>

#include "child_process.h"

namespace namer::deploy {

// How long a program may take to start listening (a sanitizer build loads its tables slowly).
constexpr auto start_timeout = std::chrono::seconds(60);

// The naming-service program built with the tests, listening on a loopback port it chose itself.
class ServiceInstance {
public:
    // Runs the program with `options` (which choose the port, usually 0 for a free one); `name` tells its files apart
    // in `directory`.
    ServiceInstance(const TemporaryDirectory& directory, const std::string& name, std::vector<std::string> options);

    unsigned short port() const { return port_; }
    ChildProcess& process() { return *process_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    // What it wrote on standard output (the access log) and standard error.
    std::string output() const { return read_file(stdout_path_); }
    std::string messages() const { return read_file(stderr_path_); }

private:
    std::string stdout_path_;
    std::string stderr_path_;
    std::unique_ptr<ChildProcess> process_;
    unsigned short port_ = 0;
};

// nginx from the system, run with deploy/nginx/naming-service.conf as shipped but for its addresses: it listens on
// a free loopback port, balances over `instance_ports`, and logs into `directory`.
class Nginx {
public:
    // The nginx program in PATH, /usr/sbin or /sbin; "" when there is none.
    static std::string program();

    Nginx(const TemporaryDirectory& directory, const std::vector<unsigned short>& instance_ports);
    // Stops nginx the way its service does, so that no worker outlives the test.
    ~Nginx();
    Nginx(const Nginx&) = delete;
    Nginx& operator=(const Nginx&) = delete;

    unsigned short port() const { return port_; }
    std::string access_log() const { return read_file(access_log_path_); }
    std::string error_log() const;

private:
    const TemporaryDirectory& directory_;
    std::string access_log_path_;
    std::unique_ptr<ChildProcess> process_;
    unsigned short port_ = 0;
};

} // namespace namer::deploy
