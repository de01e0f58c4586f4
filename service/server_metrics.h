#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace namer::service {

// What a server has done, for GET /metrics. Each serving thread counts in a block of its own, so counting takes no
// lock and no thread writes where another does; /metrics adds the blocks up.
class ServerMetrics {
public:
    // `threads` blocks, one per serving thread.
    explicit ServerMetrics(std::size_t threads);
    ~ServerMetrics();
    ServerMetrics(const ServerMetrics&) = delete;
    ServerMetrics& operator=(const ServerMetrics&) = delete;

    // One request, counted by serving thread `thread` (below the count given at construction): its target (the
    // path is told apart when it is one the server answers, any other counts as "other"), the status sent or
    // logged, and how long the answer took when one was written.
    void count_request(std::size_t thread, std::string_view target, int status,
                       std::optional<std::chrono::nanoseconds> duration);

    void connection_opened();
    void connection_closed();
    std::int64_t connections_open() const;

    // Every series in the Prometheus text exposition format (version 0.0.4).
    std::string render(std::string_view version) const;

private:
    struct Block;
    std::size_t threads_;
    std::unique_ptr<Block[]> blocks_;
    std::atomic<std::int64_t> connections_open_{0};
};

// The content type of ServerMetrics::render's text.
constexpr std::string_view metrics_content_type = "text/plain; version=0.0.4; charset=utf-8";

} // namespace namer::service
