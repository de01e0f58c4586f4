// Two naming-service instances behind nginx with the configuration of deploy/: one is lost in the middle of the
// traffic, and no client notices.
#include <gtest/gtest.h>

#include <signal.h>

#include <algorithm>
#include <atomic>
#include <boost/regex.hpp>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "deployment.h"
#include "service_test_support.h"

namespace namer::deploy {
namespace {

using service::testing::client_names;
using service::testing::client_paragraphs;
using service::testing::HttpConnection;
using service::testing::HttpReply;

constexpr int client_threads = 4;
constexpr int requests_per_client = 150;
// 600 requests in all; the lost instance is signalled once a third of them, 200, have been
// answered.
constexpr int total_requests = client_threads * requests_per_client;
constexpr auto log_timeout = std::chrono::seconds(10);
constexpr auto exit_timeout = std::chrono::seconds(30);
const std::string zhang = "\xD5\xC5"; // 张

// A request of the client, with what a valid answer holds.
struct ClientRequest {
    std::string method;
    std::string target;
    std::string body;
    std::size_t names; // names on the list; 0 for the explanation page
    bool surname;      // every name begins with 张
};

// Client c sends entry (c + i) % 6 as its i-th request, so the clients start at different entries
// and each sends every entry 25 times in 150 requests, 100 per entry overall; the names column is
// what problem() checks.
const ClientRequest client_requests[] = {
    {"POST", "/showName.php", "xing=%D5%C5&gender=male&num=2&limit=50", 50, true},
    {"POST", "/showDiezi.php", "xing=%D5%C5", 10, true},
    {"POST", "/showWuxing.php", "xing=%D5%C5&gender=female&num=2&wuxing=2", 20, true},
    {"GET", "/showXiaoming.php", "", 20, false},
    {"POST", "/showXiaoshuo.php", "num=3&gender=mix&pinlv=1&limit=30", 30, false},
    {"GET", "/showMeaning.php?name=%D5%C5%C8%FD", "", 0, false},
};
// Must stay the index of the /showMeaning.php entry, whose page the test fetches directly for
// comparison.
constexpr std::size_t meaning_request = 5;

std::string path_of(const std::string& target) {
    // "/showMeaning.php?name=..." gives "/showMeaning.php"; a target without '?' comes back whole,
    // because find yields npos.
    return target.substr(0, target.find('?'));
}

// The request on a connection kept open, with the header lines the client's exchange sends.
std::string wire_request(const ClientRequest& request) {
    // There is no Connection header, so under HTTP/1.1 the connection stays open for the client's
    // next request.
    std::string text = request.method + " " + request.target +
                       " HTTP/1.1\r\nHost: names.example.org\r\nAccept: */*\r\nUser-Agent: Mozilla/4.0 (compatible; "
                       "MSIE 6.0; Windows NT 5.1; SV1)\r\n";
    // Only a POST gets a body length; for the first entry's body that is 38.
    if (request.method == "POST")
        text += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                std::to_string(request.body.size()) + "\r\n";
    return text + "\r\n" + request.body;
}

// What is wrong with a reply, "" when it is a valid answer.
std::string problem(const ClientRequest& request, const HttpReply& reply, const std::string& meaning_page) {
    if (reply.status != 200)
        return "status " + std::to_string(reply.status);
    if (reply.content_type != "text/html; charset=GBK")
        return "content type " + reply.content_type;
    // The explanation page must match, byte for byte, the page the survivor served directly.
    if (request.names == 0)
        return reply.body == meaning_page ? "" : "an explanation page unlike the service's own";
    const std::vector<std::string> names = client_names(reply.body);
    if (names.size() != request.names)
        return std::to_string(names.size()) + " names";
    for (const std::string& name : names)
        if (name.size() < 4 || (request.surname && name.rfind(zhang, 0) != 0))
            return "a name that is not one: " + name;
    return "";
}

// Clients sending the requests through nginx, each on its own connection kept open.
class Traffic {
public:
    // The threads start in the constructor body, after port_ and meaning_page_ are initialised, so
    // they see both set.
    Traffic(unsigned short port, std::string meaning_page) : port_(port), meaning_page_(std::move(meaning_page)) {
        for (int client = 0; client < client_threads; ++client)
            threads_.emplace_back([this, client] { run(client); });
    }

    // Joining here means no thread outlives the members it reads.
    ~Traffic() { wait(); }

    // Read without the mutex; answered_ is atomic, so the test's polling loop can read it while
    // the clients run.
    int answered() const { return answered_; }

    void wait() {
        for (std::thread& thread : threads_)
            if (thread.joinable())
                thread.join();
    }

    // Returns a copy taken under the mutex, so the caller can read it while threads still append.
    std::vector<std::string> problems() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return problems_;
    }

private:
    void run(int client) {
        HttpConnection connection(port_);
        // All requests of one client share one connection that nginx keeps open.
        for (int i = 0; i < requests_per_client; ++i) {
            const ClientRequest& request =
                client_requests[static_cast<std::size_t>(client + i) % std::size(client_requests)];
            connection.send(wire_request(request));
            const std::string found = problem(request, connection.read_reply(), meaning_page_);
            if (!found.empty()) {
                const std::lock_guard<std::mutex> lock(mutex_);
                problems_.push_back(request.target + ": " + found);
                return; // the connection may be out of step now
            }
            // Counted only for a valid answer, so answered() reaching 600 means every request got
            // one.
            ++answered_;
        }
    }

    unsigned short port_;
    std::string meaning_page_;
    std::atomic<int> answered_{0};
    std::mutex mutex_;
    std::vector<std::string> problems_;
    std::vector<std::thread> threads_;
};

// One request as nginx logged it.
struct LoggedRequest {
    std::string target;
    std::string path;
    int status = 0;
    std::vector<std::string> upstreams; // every instance tried, in order
};

std::vector<LoggedRequest> logged_requests(const std::string& log) {
    // Captures the request target, the status and the list of upstreams from each line of nginx's
    // log format; the static regex is compiled once.
    static const boost::regex line(
        R"re("\S+ (\S+) HTTP/1\.1" (\d{3}) .* upstream="([^"]*)" upstream_status="[^"]*")re");
    std::vector<LoggedRequest> requests;
    std::istringstream lines(log);
    std::string text;
    boost::smatch match;
    while (std::getline(lines, text)) {
        if (!boost::regex_search(text, match, line)) {
            // A line that does not match fails the test, but parsing goes on, so the count checks
            // below still report.
            ADD_FAILURE() << "not a line of the naming_service log format: " << text;
            continue;
        }
        LoggedRequest request{match[1], path_of(match[1]), std::stoi(match[2]), {}};
        const std::string upstreams = match[3];
        for (std::size_t at = 0; at < upstreams.size();) {
            std::size_t end = upstreams.find(", ", at);
            if (end == std::string::npos)
                end = upstreams.size();
            request.upstreams.push_back(upstreams.substr(at, end - at));
            at = end + 2;
        }
        requests.push_back(request);
    }
    return requests;
}

// The value of one series on a /metrics page, "" when the page has none.
std::string metric(const std::string& page, const std::string& series) {
    // Every regex metacharacter in the series name is escaped, so the braces and quotes of a
    // labelled series match literally; ^ and $ anchor at line boundaries, so the line must hold
    // exactly that series and one value.
    const boost::regex line("^" + boost::regex_replace(series, boost::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\\$&)") +
                            " (\\S+)$");
    boost::smatch match;
    return boost::regex_search(page, match, line) ? match[1].str() : "";
}

std::string requests_total(const std::string& path, const std::string& status) {
    // For "/showName.php" and "200" this gives
    // naming_service_requests_total{path="/showName.php",status="200"}.
    return "naming_service_requests_total{path=\"" + path + "\",status=\"" + status + "\"}";
}

class NginxBalancing : public ::testing::TestWithParam<int> {};

TEST_P(NginxBalancing, EveryRequestIsAnsweredWhenAnInstanceIsLostMidRun) {
    // The signal that ends the lost instance: SIGKILL drops it at once, SIGTERM lets it drain.
    const int lost_by = GetParam();
    ASSERT_FALSE(Nginx::program().empty()) << "nginx is not installed (scripts/packages.txt lists nginx-light)";
    TemporaryDirectory directory;
    // Both instances start before nginx, so that their ports can go into its configuration.
    ServiceInstance lost(directory, "lost", {"--port", "0", "--threads", "1"});
    ServiceInstance survivor(directory, "survivor", {"--port", "0", "--threads", "1"});
    Nginx nginx(directory, {lost.port(), survivor.port()});
    // Fetched straight from the survivor, not through nginx; this one request is why the
    // survivor's metrics later count one more /showMeaning.php.
    const HttpReply meaning = service::testing::http_exchange(
        survivor.port(), service::testing::get_request(client_requests[meaning_request].target));
    ASSERT_GE(client_paragraphs(meaning.body).size(), 5u);

    {
        // The enclosing block ends Traffic's life, joining its threads, before the checks that
        // follow.
        Traffic traffic(nginx.port(), meaning.body);
        // Waits for a third of the requests, or for the first problem, so the instance is lost
        // while traffic is in flight.
        while (traffic.answered() < total_requests / 3 && traffic.problems().empty())
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        lost.process().send_signal(lost_by);
        traffic.wait();
        const auto problems = traffic.problems();
        EXPECT_TRUE(problems.empty()) << problems.size()
                                      << " clients met a failed request, the first: " << problems.front()
                                      << "\nnginx:\n"
                                      << nginx.error_log();
        EXPECT_EQ(traffic.answered(), total_requests);
    }
    // SIGKILL shows as 128 + 9 = 137; an instance that drained after SIGTERM exits with 0.
    EXPECT_EQ(lost.process().wait(exit_timeout), lost_by == SIGKILL ? 128 + SIGKILL : 0);

    // The instance's pages for the operator are not served through nginx, however the path is written.
    const std::vector<std::string> probes = {"/healthz",   "/metrics",  "/metrics?name=x",
                                             "/%6detrics", "//metrics", "/showName.php/../healthz"};
    for (const std::string& target : probes) {
        SCOPED_TRACE(target);
        // Each probe must get a 404 from nginx itself, whatever encoding or path form it uses.
        EXPECT_EQ(service::testing::http_exchange(nginx.port(), service::testing::get_request(target)).status, 404);
    }

    // nginx logs a request once it has answered it, so the log catches up with the clients shortly, and a client's
    // last lines may come after the probes'.
    std::vector<LoggedRequest> logged;
    const auto deadline = std::chrono::steady_clock::now() + log_timeout;
    // Polls until all 600 client lines and the 6 probe lines are in, or until 10 s pass.
    do {
        logged = logged_requests(nginx.access_log());
    } while (logged.size() < total_requests + probes.size() && std::chrono::steady_clock::now() < deadline);
    ASSERT_EQ(logged.size(), total_requests + probes.size());
    const auto is_probe = [&](const LoggedRequest& request) {
        return std::find(probes.begin(), probes.end(), request.target) != probes.end();
    };
    for (const LoggedRequest& request : logged)
        if (is_probe(request)) {
            SCOPED_TRACE(request.target);
            EXPECT_EQ(request.status, 404);
            EXPECT_EQ(request.upstreams, std::vector<std::string>{"-"}); // no instance was asked
        }
    logged.erase(std::remove_if(logged.begin(), logged.end(), is_probe), logged.end());
    // Only the client requests remain, and there must be exactly 600 of them.
    ASSERT_EQ(logged.size(), static_cast<std::size_t>(total_requests));

    std::map<std::string, int> served_by_survivor;
    int served_by_lost = 0;
    int retried = 0;
    for (const LoggedRequest& request : logged) {
        SCOPED_TRACE(request.path);
        EXPECT_EQ(request.status, 200);
        ASSERT_FALSE(request.upstreams.empty());
        // More than one upstream means nginx retried; the first attempt must then have gone to the
        // lost instance.
        if (request.upstreams.size() > 1) {
            ++retried;
            EXPECT_EQ(request.upstreams.front(), lost.address()); // only the lost instance ever failed
        }
        // The last upstream tried is the one whose answer nginx returned.
        if (request.upstreams.back() == survivor.address())
            ++served_by_survivor[request.path];
        else if (request.upstreams.back() == lost.address())
            ++served_by_lost;
        else
            ADD_FAILURE() << "served by " << request.upstreams.back();
    }
    // Both this and the next count must be positive, or the run exercised neither balancing nor
    // failover.
    EXPECT_GT(served_by_lost, 0) << "nginx did not balance over both instances";
    EXPECT_GT(retried, 0) << "no request met the lost instance, so none was retried";
    if (lost_by == SIGTERM) {
        // Drained, it logged exactly the requests nginx says it answered.
        const std::string lost_log = lost.output();
        // Its access log has one line per request it answered, which must equal the requests nginx
        // credits to it.
        EXPECT_EQ(std::count(lost_log.begin(), lost_log.end(), '\n'), served_by_lost);
    }

    // The survivor counted what it served, and nothing else came to it through nginx.
    const std::string page =
        service::testing::http_exchange(survivor.port(), service::testing::get_request("/metrics")).body;
    for (const ClientRequest& request : client_requests) {
        const std::string path = path_of(request.target);
        SCOPED_TRACE(path);
        const int expected = served_by_survivor[path] + (path == "/showMeaning.php" ? 1 : 0); // the test's own
        // The survivor's counter for each path with status 200 must equal what nginx says the
        // survivor served, plus the test's direct fetch.
        EXPECT_EQ(metric(page, requests_total(path, "200")), std::to_string(expected));
    }
    // No series labelled with these paths may appear on the page.
    for (const char* path : {"/healthz", "/metrics", "other"})
        EXPECT_EQ(page.find("path=\"" + std::string(path) + "\""), std::string::npos) << page;
}

// Runs the test once for each signal; the name function gives each run a valid test name, Sigkill
// or Sigterm.
INSTANTIATE_TEST_SUITE_P(LostBy, NginxBalancing, ::testing::Values(SIGKILL, SIGTERM),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == SIGKILL ? std::string("Sigkill") : std::string("Sigterm");
                         });

} // namespace
} // namespace namer::deploy
