/*
 * Exercises ServerMetrics directly: request counts by path and status, latency histograms, the
 * open-connections gauge and build info in the text exposition from render. count_request takes a
 * thread number, a target, a status and an optional duration. The comments here show the thread
 * number picks a counting block, that a number past the count still lands in one, and that a block
 * may be shared by threads. The samples helper parses each rendered page and fails on any line
 * that is neither a sample nor a HELP or TYPE comment, so every test checks the format as well as
 * the values.
 */
#include "service/server_metrics.h"

#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <map>
#include <sstream>
#include <thread>
#include <vector>

namespace namer::service {
namespace {

using std::chrono::nanoseconds;

// The samples of a text exposition, "name{labels}" to value; fails the test on a line that is neither a sample nor
// a HELP or TYPE comment.
std::map<std::string, std::string> samples(const std::string& text) {
    // A metric name, optional labels in braces with values free of quotes, backslashes and
    // newlines, then a space and a value without spaces.
    static const boost::regex sample(R"re(([a-z_]+(?:\{[a-z_]+="[^"\\\n]*"(?:,[a-z_]+="[^"\\\n]*")*\})?) (\S+))re");
    static const boost::regex comment(R"re(# (HELP|TYPE) [a-z_]+ .+)re");
    std::map<std::string, std::string> found;
    std::istringstream lines(text);
    std::string line;
    boost::smatch match;
    while (std::getline(lines, line)) {
        if (boost::regex_match(line, match, sample))
            found[match[1]] = match[2];
        else
            EXPECT_TRUE(boost::regex_match(line, comment)) << line;
    }
    // The exposition must end with a newline.
    EXPECT_EQ(text.back(), '\n');
    return found;
}

TEST(ServerMetrics, CountsRequestsByPathAndStatusOverAllThreads) {
    ServerMetrics metrics(3);
    struct Request {
        std::size_t thread;
        std::string target;
        int status;
    };
    // Queries are dropped from the path, so both meaning targets count as one series with 2.
    // /admin, /healthz/ and the empty target all fall under "other". Thread 5 shows a number past
    // the three blocks is still counted.
    const Request requests[] = {
        {0, "/showName.php", 200},
        {1, "/showName.php", 200},
        {2, "/showName.php", 400},
        {0, "/showMeaning.php?name=%D5%C5", 200},
        {1, "/showMeaning.php?name=\xD5\xC5", 200},
        {2, "/healthz", 503},
        {0, "/metrics?x=1", 200},
        {1, "/admin", 404},
        {2, "/healthz/", 404},
        {0, "", 400}, // no request line could be read
        {1, "/showXiaoming.php", 408},
        {5, "/", 200}, // a thread number past the count still lands in a block
    };
    for (const Request& request : requests)
        metrics.count_request(request.thread, request.target, request.status, nanoseconds(1000));

    const auto found = samples(metrics.render("9.8.7"));
    const std::map<std::string, std::string> expected = {
        {R"(naming_service_requests_total{path="/showName.php",status="200"})", "2"},
        {R"(naming_service_requests_total{path="/showName.php",status="400"})", "1"},
        {R"(naming_service_requests_total{path="/showMeaning.php",status="200"})", "2"},
        {R"(naming_service_requests_total{path="/healthz",status="503"})", "1"},
        {R"(naming_service_requests_total{path="/metrics",status="200"})", "1"},
        {R"(naming_service_requests_total{path="other",status="404"})", "2"},
        {R"(naming_service_requests_total{path="other",status="400"})", "1"},
        {R"(naming_service_requests_total{path="/showXiaoming.php",status="408"})", "1"},
        {R"(naming_service_requests_total{path="/",status="200"})", "1"},
    };
    // Exactly nine request series must be rendered: a path and status pair that never happened
    // produces no zero line.
    std::size_t request_series = 0;
    for (const auto& [name, value] : found)
        if (name.rfind("naming_service_requests_total", 0) == 0)
            ++request_series;
    EXPECT_EQ(request_series, expected.size()); // no series for what did not happen
    for (const auto& [name, value] : expected) {
        SCOPED_TRACE(name);
        ASSERT_EQ(found.count(name), 1u);
        EXPECT_EQ(found.at(name), value);
    }
    EXPECT_EQ(found.at(R"(naming_service_build_info{version="9.8.7"})"), "1");
}

TEST(ServerMetrics, LatencyBucketsAreCumulativeAndHoldOnlyAnsweredRequests) {
    ServerMetrics metrics(2);
    const std::string path = "/showName.php";
    // Bucket bounds are inclusive: 100 microseconds is in le="0.0001", one nanosecond more is not.
    metrics.count_request(0, path, 200, nanoseconds(100'000));
    metrics.count_request(1, path, 200, nanoseconds(100'001));
    metrics.count_request(0, path, 200, nanoseconds(3'000'000));
    metrics.count_request(1, path, 200, nanoseconds(20'000'000'000)); // beyond the last bound
    metrics.count_request(0, path, 200, nanoseconds(-5));             // a clock step back counts as zero
    // The 408 is counted in requests_total but not timed, so the histogram count stays at 5.
    metrics.count_request(1, path, 408, std::nullopt);                // given up: counted, not timed

    const auto found = samples(metrics.render("1"));
    const auto bucket = [&](const std::string& le) {
        return found.at(R"(naming_service_request_duration_seconds_bucket{path="/showName.php",le=")" + le + "\"}");
    };
    const std::pair<std::string, std::string> expected[] = {
        {"0.0001", "2"}, {"0.00025", "3"}, {"0.0025", "3"}, {"0.005", "4"}, {"10", "4"}, {"+Inf", "5"},
    };
    for (const auto& [le, count] : expected) {
        SCOPED_TRACE(le);
        EXPECT_EQ(bucket(le), count);
    }
    EXPECT_EQ(found.at(R"(naming_service_request_duration_seconds_count{path="/showName.php"})"), "5");
    EXPECT_EQ(found.at(R"(naming_service_request_duration_seconds_sum{path="/showName.php"})"), "20.003200001");
    EXPECT_EQ(found.at(R"(naming_service_requests_total{path="/showName.php",status="200"})"), "5");
    EXPECT_EQ(found.at(R"(naming_service_requests_total{path="/showName.php",status="408"})"), "1");
    // Paths without an answered request have no histogram.
    EXPECT_EQ(found.count(R"(naming_service_request_duration_seconds_count{path="/metrics"})"), 0u);
}

TEST(ServerMetrics, ConnectionsOpenFollowsOpeningAndClosing) {
    ServerMetrics metrics(1);
    // The gauge is rendered as 0 before any connection opens.
    EXPECT_EQ(samples(metrics.render("1")).at("naming_service_connections_open"), "0");
    metrics.connection_opened();
    metrics.connection_opened();
    metrics.connection_closed();
    EXPECT_EQ(metrics.connections_open(), 1);
    EXPECT_EQ(samples(metrics.render("1")).at("naming_service_connections_open"), "1");
}

TEST(ServerMetrics, ThreadsCountingAtOnceLoseNothing) {
    constexpr int threads = 4;
    constexpr int per_thread = 20000;
    // Two blocks for four threads means pairs of threads bump the same counters at once, which is
    // where lost updates would show.
    ServerMetrics metrics(2); // fewer blocks than threads: two threads share each block
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t)
        workers.emplace_back([&metrics, t] {
            for (int i = 0; i < per_thread; ++i)
                metrics.count_request(static_cast<std::size_t>(t), "/showDiezi.php", 200, nanoseconds(1));
        });
    for (std::thread& worker : workers)
        worker.join();
    const auto found = samples(metrics.render("1"));
    EXPECT_EQ(found.at(R"(naming_service_requests_total{path="/showDiezi.php",status="200"})"),
              std::to_string(threads * per_thread));
    // 80000 requests of 1 ns add up to 80000 ns, rendered with nine decimals as 0.000080000.
    EXPECT_EQ(found.at(R"(naming_service_request_duration_seconds_sum{path="/showDiezi.php"})"), "0.000080000");
}

} // namespace
} // namespace namer::service
