#pragma once
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace namer::service {

// One request as the access log records it.
struct LoggedRequest {
    std::string client;       // the peer's address
    std::string request_line; // "POST /showName.php HTTP/1.1"; empty when no request line could be read
    int status = 0;
    std::uint64_t body_bytes = 0;
    std::chrono::system_clock::time_point time;
};

// The request in Common Log Format, without a line break:
//   127.0.0.1 - - [10/Oct/2024:13:55:36 +0000] "GET /showXiaoming.php HTTP/1.1" 200 2326
// Bytes of the request line outside printable ASCII, and the quote and backslash, are written \xHH.
std::string common_log_line(const LoggedRequest& request);

// Writes log lines to a stream from a thread of its own, so that serving threads neither wait for the stream nor
// make a system call per request. A line reaches the stream within `delay` (sooner when many gather), whole and in
// the order given; what is left is written when the writer goes. A stream that does not keep up holds the serving
// threads back once a megabyte waits.
class AccessLogWriter {
public:
    // `out` stays open while the writer lives.
    explicit AccessLogWriter(std::FILE* out, std::chrono::milliseconds delay = std::chrono::milliseconds(100));
    ~AccessLogWriter();
    AccessLogWriter(const AccessLogWriter&) = delete;
    AccessLogWriter& operator=(const AccessLogWriter&) = delete;

    // Adds `line` and a line break. Safe from several threads at once.
    void write(std::string_view line);

private:
    void run();

    std::FILE* out_;
    std::chrono::milliseconds delay_;
    std::mutex mutex_;
    std::condition_variable gathered_; // lines wait, or the writer is to end
    std::condition_variable written_;  // the pending lines went out
    std::string pending_;
    bool ending_ = false;
    std::thread thread_;
};

} // namespace namer::service
