/*
 * Counts requests per serving thread in aligned blocks of relaxed atomic counters, and renders
 * their sums in the Prometheus text format. count_request maps the target to one of ten path slots
 * and the status to one of 500 slots. When a duration is given, it also adds the request to one of
 * 17 latency buckets and to a nanosecond sum. render adds up all threads' blocks series by series
 * as it reads them, so a scrape taken while requests are counted reads each counter at its own
 * moment and is not one snapshot. An open-connections gauge and a build-info line end the output.
 */
#include "service/server_metrics.h"

#include <algorithm>
#include <array>

namespace namer::service {
namespace {

// The paths counted by name: the client's six, the index, and the operator's two.
constexpr std::array<std::string_view, 10> known_paths = {
    "/showName.php",
    "/showDiezi.php",
    "/showWuxing.php",
    "/showXiaoming.php",
    "/showXiaoshuo.php",
    "/showMeaning.php",
    "/",
    "/healthz",
    "/metrics",
    "other",
};
// Index 9 ("other") takes every path not listed before it.
constexpr std::size_t other_path = known_paths.size() - 1;

// Statuses 100 to 599 each have a counter.
constexpr int lowest_status = 100;
// Index 0 stands for status 100, so 500 slots reach status 599.
constexpr std::size_t status_count = 500;

// Upper bounds of the latency buckets: the service answers in tens of microseconds when idle, so the small end is
// fine; the large end shows slow clients and overload.
struct Bucket {
    // A bound is inclusive, because count_request moves on only while the duration is strictly
    // above it; the label becomes the histogram's le value.
    std::int64_t nanoseconds;
    std::string_view label;
};
// The bounds must ascend, because count_request scans them in order and stops at the first one not
// below the duration.
constexpr std::array<Bucket, 16> buckets = {{
    {100'000, "0.0001"},
    {250'000, "0.00025"},
    {500'000, "0.0005"},
    {1'000'000, "0.001"},
    {2'500'000, "0.0025"},
    {5'000'000, "0.005"},
    {10'000'000, "0.01"},
    {25'000'000, "0.025"},
    {50'000'000, "0.05"},
    {100'000'000, "0.1"},
    {250'000'000, "0.25"},
    {500'000'000, "0.5"},
    {1'000'000'000, "1"},
    {2'500'000'000, "2.5"},
    {5'000'000'000, "5"},
    {10'000'000'000, "10"},
}};

using Counter = std::atomic<std::uint64_t>;

std::size_t path_index(std::string_view target) {
    // The query string is cut off before matching, so "/showMeaning.php?name=x" counts under
    // "/showMeaning.php". A target with no '?' is kept whole.
    const std::string_view path = target.substr(0, target.find('?'));
    for (std::size_t i = 0; i < other_path; ++i)
        if (known_paths[i] == path)
            return i;
    return other_path;
}

std::size_t status_index(int status) {
    if (status < lowest_status || status >= lowest_status + static_cast<int>(status_count))
        return 500 - lowest_status; // not an HTTP status: counted as a server fault
    return static_cast<std::size_t>(status - lowest_status);
}

// Relaxed ordering suffices here, because each counter stands alone and no reader relies on the
// order between two of them.
std::uint64_t load(const Counter& counter) {
    return counter.load(std::memory_order_relaxed);
}

void add(Counter& counter, std::uint64_t amount) {
    counter.fetch_add(amount, std::memory_order_relaxed);
}

// Nanoseconds as decimal seconds, exactly.
std::string seconds_text(std::uint64_t nanoseconds) {
    std::string fraction = std::to_string(nanoseconds % 1'000'000'000);
    fraction.insert(0, 9 - fraction.size(), '0');
    return std::to_string(nanoseconds / 1'000'000'000) + "." + fraction;
}

std::string path_label(std::size_t path) {
    return "path=\"" + std::string(known_paths[path]) + "\"";
}

} // namespace

// Each block starts on a 64-byte boundary, so blocks written by two different threads do not share
// a cache line where they meet.
struct alignas(64) ServerMetrics::Block {
    std::array<std::array<Counter, status_count>, known_paths.size()> requests;
    std::array<std::array<Counter, buckets.size() + 1>, known_paths.size()> latency; // the last one: above all
    std::array<Counter, known_paths.size()> latency_sum_ns;
};

// make_unique<T[]> value-initialises, so every counter starts at zero.
ServerMetrics::ServerMetrics(std::size_t threads)
    : threads_(std::max<std::size_t>(1, threads)), blocks_(std::make_unique<Block[]>(threads_)) {}

ServerMetrics::~ServerMetrics() = default;

void ServerMetrics::count_request(std::size_t thread, std::string_view target, int status,
                                  std::optional<std::chrono::nanoseconds> duration) {
    // The modulo folds any thread number into range, and threads_ is at least 1, so it never
    // divides by zero.
    Block& block = blocks_[thread % threads_];
    const std::size_t path = path_index(target);
    add(block.requests[path][status_index(status)], 1);
    if (!duration)
        return;
    // A negative duration is clamped to 0 and lands in the first bucket.
    const std::int64_t nanoseconds = std::max<std::int64_t>(0, duration->count());
    std::size_t bucket = 0;
    // Example: 3 ms is 3'000'000 ns, which is above the 2'500'000 bound, so it stops at bucket 5
    // (5 ms). Anything above 10 s runs past the end to index 16, the extra column.
    while (bucket < buckets.size() && nanoseconds > buckets[bucket].nanoseconds)
        ++bucket;
    add(block.latency[path][bucket], 1);
    add(block.latency_sum_ns[path], static_cast<std::uint64_t>(nanoseconds));
}

void ServerMetrics::connection_opened() {
    connections_open_.fetch_add(1, std::memory_order_relaxed);
}

void ServerMetrics::connection_closed() {
    connections_open_.fetch_sub(1, std::memory_order_acq_rel);
}

std::int64_t ServerMetrics::connections_open() const {
    return connections_open_.load(std::memory_order_acquire);
}

std::string ServerMetrics::render(std::string_view version) const {
    std::string out;
    out += "# HELP naming_service_requests_total Requests answered or given up, by path and status.\n"
           "# TYPE naming_service_requests_total counter\n";
    // Only non-zero path and status pairs are written, and the status label is rebuilt from the
    // slot index.
    for (std::size_t path = 0; path < known_paths.size(); ++path)
        for (std::size_t status = 0; status < status_count; ++status) {
            std::uint64_t total = 0;
            for (std::size_t t = 0; t < threads_; ++t)
                total += load(blocks_[t].requests[path][status]);
            if (total)
                out += "naming_service_requests_total{" + path_label(path) + ",status=\"" +
                       std::to_string(lowest_status + static_cast<int>(status)) + "\"} " + std::to_string(total) + "\n";
        }

    out += "# HELP naming_service_request_duration_seconds Time from a request read in full to the last byte of its "
           "reply written, by path.\n"
           "# TYPE naming_service_request_duration_seconds histogram\n";
    for (std::size_t path = 0; path < known_paths.size(); ++path) {
        std::array<std::uint64_t, buckets.size() + 1> counts{};
        std::uint64_t sum_ns = 0;
        for (std::size_t t = 0; t < threads_; ++t) {
            for (std::size_t b = 0; b < counts.size(); ++b)
                counts[b] += load(blocks_[t].latency[path][b]);
            sum_ns += load(blocks_[t].latency_sum_ns[path]);
        }
        // Turns the per-bucket counts into the running totals that le buckets need. Example:
        // counts 2, 0, 1 and one above 10 s give 2, 2, 3, and 4 for +Inf. counts.back() is left
        // raw and added to give +Inf and the count.
        std::uint64_t cumulative = 0;
        for (std::size_t b = 0; b < buckets.size(); ++b) {
            cumulative += counts[b];
            counts[b] = cumulative;
        }
        const std::uint64_t count = cumulative + counts.back();
        // A path with no timed request writes no histogram lines at all.
        if (!count)
            continue;
        const std::string label = path_label(path);
        for (std::size_t b = 0; b < buckets.size(); ++b)
            out += "naming_service_request_duration_seconds_bucket{" + label + ",le=\"" +
                   std::string(buckets[b].label) + "\"} " + std::to_string(counts[b]) + "\n";
        out +=
            "naming_service_request_duration_seconds_bucket{" + label + ",le=\"+Inf\"} " + std::to_string(count) + "\n";
        out += "naming_service_request_duration_seconds_sum{" + label + "} " + seconds_text(sum_ns) + "\n";
        out += "naming_service_request_duration_seconds_count{" + label + "} " + std::to_string(count) + "\n";
    }

    out += "# HELP naming_service_connections_open Client connections open now.\n"
           "# TYPE naming_service_connections_open gauge\n"
           "naming_service_connections_open " +
           std::to_string(connections_open()) + "\n";
    // `version` is inserted into the label verbatim, with no escaping.
    out += "# HELP naming_service_build_info The version of the running program.\n"
           "# TYPE naming_service_build_info gauge\n"
           "naming_service_build_info{version=\"" +
           std::string(version) + "\"} 1\n";
    return out;
}

} // namespace namer::service
