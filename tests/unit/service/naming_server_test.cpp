/*
 * Runs the naming server end to end over loopback sockets. A fixture starts a NamingServer on a
 * free port with two threads and a 300 ms read timeout, and gathers its access log under a mutex.
 * Each test then talks to it through the shared HTTP helpers. Expected name lists come from a twin
 * NamingService built with the same data and seed and asked for the generator of a given request
 * number, so several tests depend on the order in which requests reach a fresh server. The other
 * tests cover refused requests, keep-alive, HEAD, header order, logging, metrics, draining and
 * restarting.
 */
#include <gtest/gtest.h>

#include <boost/regex.hpp>
#include <boost/system/system_error.hpp>
#include <future>
#include <mutex>
#include <thread>

#include "service/name_generator.h"
#include "service/naming_server.h"
#include "service/naming_service.h"
#include "service_test_support.h"

namespace namer::service {
namespace {

using testing::client_names;
using testing::client_paragraphs;
using testing::gbk;
using testing::get_request;
using testing::http_exchange;
using testing::post_request;
using testing::shared_embedded_data;
using testing::utf8;

// Shared by every server start and by the twin service, so both draw the same names for the same
// request number.
constexpr std::uint64_t seed = 424242;
// Slow-client tests sleep three times this value so the server has surely given up, and the
// keep-alive test relies on an idle close after it.
constexpr auto short_read_timeout = std::chrono::milliseconds(300);

// The real service on a free loopback port, with a short read timeout and its log kept for the test.
class LoopbackServer : public ::testing::Test {
protected:
    // Port 0 lets the system pick a free port, and port() then reports the one actually bound.
    // start gives a false result on success; the restart test shows a true result for a port that
    // is taken.
    void SetUp() override {
        ServerOptions options;
        options.data = shared_embedded_data();
        options.threads = 2;
        options.read_timeout = short_read_timeout;
        // Called from the server's own threads, so each append takes the lock that log() also
        // takes.
        options.access_log = [this](const std::string& line) {
            const std::lock_guard<std::mutex> lock(log_mutex_);
            log_.push_back(line);
        };
        server_ = std::make_unique<NamingServer>(options);
        ASSERT_FALSE(server_->start("127.0.0.1", 0, seed));
        port_ = server_->port();
        ASSERT_NE(port_, 0);
    }

    // The server logs from its own threads, after its reply is out: stop it before the log goes.
    void TearDown() override {
        // stop may run a second time here after a test has already stopped the server; the restart
        // test shows that a repeated stop is accepted.
        if (server_)
            server_->stop();
    }

    // Returns a copy, so a test can inspect the lines while server threads keep appending under
    // the lock.
    std::vector<std::string> log() {
        const std::lock_guard<std::mutex> lock(log_mutex_);
        return log_;
    }

    // The names the service's generator draws for its request number `sequence`: a service with the same data
    // and seed draws the same.
    static NameGenerator generator_for_request(std::uint64_t sequence) {
        // Built once for the whole test program. Because generator_for_request takes the sequence
        // number as an argument, tests that share it do not disturb one another.
        static const NamingService twin(shared_embedded_data(), seed);
        return twin.generator_for_request(sequence);
    }

    // A request the service always answers, to show it is still serving.
    void expect_still_serving() {
        // The pet-name page lists 20 names, which the first test also asks of the generator.
        const testing::HttpReply reply = http_exchange(port_, get_request("/showXiaoming.php"));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(client_names(reply.body).size(), 20u);
    }

    std::unique_ptr<NamingServer> server_;
    unsigned short port_ = 0;

private:
    std::mutex log_mutex_;
    std::vector<std::string> log_;
};

// Keeps only each name's GBK bytes, the form client_names pulls from a page, so lists compare byte
// for byte.
std::vector<std::string> gbk_names(const std::vector<ProposedName>& names) {
    std::vector<std::string> out;
    for (const ProposedName& name : names)
        out.push_back(name.gbk);
    return out;
}

// A request with the header lines the client's exchange sends.
std::string client_request(std::string_view method, std::string_view target, std::string_view body) {
    // The target is repeated in the Referer header. Connection: close makes the server end the
    // exchange after one reply.
    std::string request = std::string(method) + " " + std::string(target) +
                          " HTTP/1.1\r\nAccept: image/gif, image/bmp, */*\r\nReferer: http://127.0.0.1" +
                          std::string(target) +
                          "\r\nAccept-Language: zh-cn\r\nUser-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT "
                          "5.1; SV1)\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    // Content-Type and Content-Length are added only for a body, so a GET carries neither.
    if (!body.empty())
        request += "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
                   "\r\n";
    // The blank line ends the head, and any body follows it directly.
    return request + "\r\n" + std::string(body);
}

TEST_F(LoopbackServer, AnswersTheSixRequestsWithTheNamesTheGeneratorChose) {
    // The test assumes the embedded data has this surname; the dereference is not checked.
    const Surname zhang = surname_from_entry(*shared_embedded_data()->surname(U"张"));
    struct Case {
        std::string method;
        std::string target;
        std::string body;
        std::vector<std::string> expected;
    };
    // Each expected list uses the generator for the case's own position (0 to 4), so these cases
    // must stay in this order and be the first naming requests on a fresh server. Inserting or
    // reordering a request shifts every later list. Fields map as the pairs show: for example,
    // gender=male&num=2&limit=200 becomes free_names(zhang, male, 2, 200), and wuxing=1 becomes
    // Element::metal.
    const Case cases[] = {
        {"POST", "/showName.php", "xing=%D5%C5&gender=male&num=2&limit=200",
         gbk_names(generator_for_request(0).free_names(zhang, Gender::male, 2, 200))},
        {"POST", "/showDiezi.php", "xing=%D5%C5", gbk_names(generator_for_request(1).doubled_names(zhang, 10))},
        {"POST", "/showWuxing.php", "xing=%D5%C5&gender=male&num=1&wuxing=1",
         gbk_names(generator_for_request(2).element_names(zhang, Gender::male, 1, Element::metal, 20))},
        {"GET", "/showXiaoming.php", "", gbk_names(generator_for_request(3).pet_names(20))},
        {"POST", "/showXiaoshuo.php", "num=1&gender=mix&pinlv=1&limit=100",
         gbk_names(generator_for_request(4).novel_names(NovelLength::two, true, false, 100))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        const testing::HttpReply reply = http_exchange(port_, client_request(c.method, c.target, c.body));
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(reply.content_type, "text/html; charset=GBK");
        EXPECT_EQ(client_names(reply.body), c.expected);
    }

    // The meaning request, percent-encoded from the Meaning page and as raw GBK bytes from a row lookup.
    const testing::HttpReply encoded =
        http_exchange(port_, client_request("GET", "/showMeaning.php?name=%D5%C5%C8%FD", ""));
    // The same name as raw bytes in the target. The escapes in the line above decode to exactly
    // these bytes, so both requests name the same person.
    const testing::HttpReply raw =
        http_exchange(port_, client_request("GET", "/showMeaning.php?name=\xD5\xC5\xC8\xFD", ""));
    EXPECT_EQ(encoded.status, 200);
    EXPECT_EQ(raw.status, 200);
    // Equal pages show that decoding percent escapes and taking raw bytes meet at the same name.
    EXPECT_EQ(raw.body, encoded.body);
    const auto paragraphs = client_paragraphs(raw.body);
    // The meaning page has at least five paragraphs, and the first carries the pinyin line.
    ASSERT_GE(paragraphs.size(), 5u);
    EXPECT_NE(utf8(paragraphs[0]).find(u8"拼音：zhāng sān"), std::string::npos);
}

TEST_F(LoopbackServer, RawTargetsKeepTrailBytesThatLookLikeAscii) {
    // 乗 is 81 5C in GBK: its second byte is a backslash; the parser takes bytes from 0x80 up as they come.
    const std::string name = gbk(u8"张乗");
    // Guards the premise: if the encoder gave other bytes, the test would no longer cover a trail
    // byte of 0x5C.
    ASSERT_EQ(name, "\xD5\xC5\x81\x5C");
    const testing::HttpReply reply = http_exchange(port_, get_request("/showMeaning.php?name=" + name));
    EXPECT_EQ(reply.status, 200);
    EXPECT_NE(utf8(client_paragraphs(reply.body).at(0)).find(u8"姓名：张乗"), std::string::npos);
}

TEST_F(LoopbackServer, BadRequestsOnTheWireGetAClearAnswerAndTheServiceKeepsServing) {
    // The filler alone is max_request_header_bytes long, so with the request line and Host header
    // the head is past the limit and must get 431.
    const std::string huge_header =
        "GET /showXiaoming.php HTTP/1.1\r\nHost: x\r\nX-Filler: " + std::string(max_request_header_bytes, 'a') +
        "\r\n\r\n";
    // One byte over the body limit must get 413 even though Content-Length is honest.
    const std::string huge_body = post_request("/showName.php", std::string(max_request_body_bytes + 1, 'a'));
    // Twenty chunks of hex 1000 = 4096 bytes each make 81920 bytes, more than the 64 KiB (65536)
    // limit once the chunks are joined.
    std::string chunked = "POST /showName.php HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n";
    for (int i = 0; i < 20; ++i)
        chunked += "1000\r\n" + std::string(0x1000, 'b') + "\r\n";
    chunked += "0\r\n\r\n";
    struct Case {
        const char* what;
        std::string request;
        int status;
    };
    const Case cases[] = {
        {"header over 8 KiB", huge_header, 431},
        {"body over 64 KiB", huge_body, 413},
        {"chunked body over 64 KiB", chunked, 413},
        {"control byte in the target", "GET /showMeaning.php?name=\x7F HTTP/1.1\r\nHost: x\r\n\r\n", 400},
        {"not HTTP", "HELLO\r\n\r\n", 400},
        {"bad Content-Length", "POST /showName.php HTTP/1.1\r\nContent-Length: x\r\n\r\n", 400},
        {"unknown path", get_request("/admin"), 404},
        {"wrong method", get_request("/showName.php"), 405},
        {"malformed escape", post_request("/showName.php", "xing=%%"), 400},
        {"invalid GBK", post_request("/showName.php", "xing=%80"), 400},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::HttpReply reply = http_exchange(port_, c.request);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.content_type, "text/html; charset=GBK");
        EXPECT_EQ(client_paragraphs(reply.body).size(), 1u);
        // Only the naming pages answer 405, and they accept POST alone.
        if (c.status == 405) {
            EXPECT_EQ(reply.allow, "POST");
        }
        // Only these refusals are required to close the connection; 404 and 405 replies are not
        // checked either way.
        if (c.status == 431 || c.status == 413 || c.status == 400) {
            EXPECT_TRUE(reply.connection_closed);
        }
        // Run after every case, on a new connection, so one bad request cannot leave the server
        // stuck.
        expect_still_serving();
    }
}

// Sends an unfinished head and waits out the read timeout three times over. The server closes
// without answering, yet it still logs a 408 line.
TEST_F(LoopbackServer, DropsASlowClientAndLogsIt) {
    testing::HttpConnection slow(port_);
    slow.send("GET /showXiaoming.php HTTP/1.1\r\nHost:");
    std::this_thread::sleep_for(short_read_timeout * 3);
    EXPECT_EQ(slow.read_reply().status, 0); // dropped without a reply
    expect_still_serving();
    const auto lines = log();
    // The closing quote of the request field, then the status, is how a 408 shows in the common
    // log line.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.find("\" 408 ") != std::string::npos; }));
}

// HTTP/1.1 without Connection: close keeps the connection open, so all three replies travel on one
// socket.
TEST_F(LoopbackServer, ServesSeveralRequestsOnOneConnection) {
    testing::HttpConnection connection(port_);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        connection.send("GET /showXiaoming.php HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n");
        const testing::HttpReply reply = connection.read_reply();
        EXPECT_EQ(reply.status, 200);
        EXPECT_EQ(client_names(reply.body).size(), 20u);
    }
    // Left idle for longer than the read timeout, the connection is closed.
    EXPECT_TRUE(connection.closed_by_server());
}

TEST_F(LoopbackServer, HeadGivesTheLengthWithoutTheBody) {
    const testing::HttpReply reply = http_exchange(port_, "HEAD /showMeaning.php?name=%D5%C5 HTTP/1.1\r\nHost: x\r\n"
                                                          "Connection: close\r\n\r\n");
    EXPECT_EQ(reply.status, 200);
    EXPECT_TRUE(reply.body.empty());
    // The page it would send is over 500 bytes; stoi throws if the header is missing or not a
    // number.
    EXPECT_GT(std::stoi(reply.content_length), 500);
}

TEST_F(LoopbackServer, ReplyHeadsKeepTheirFieldsInOrder) {
    struct Case {
        std::string request;
        std::string head; // with LENGTH for the body's length
    };
    // The expected heads fix the field order. Connection: close appears for HTTP/1.0, for a client
    // that asked for it, and for a 400 even unasked. /healthz is plain UTF-8 text, not the GBK
    // page.
    const Case cases[] = {
        {"GET /showXiaoming.php HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 200 OK\r\nServer: naming-service\r\nContent-Type: text/html; charset=GBK\r\nContent-Length: "
         "LENGTH\r\n\r\n"},
        {"GET / HTTP/1.0\r\n\r\n", "HTTP/1.1 200 OK\r\nServer: naming-service\r\nContent-Type: text/html; "
                                   "charset=GBK\r\nConnection: close\r\nContent-Length: LENGTH\r\n\r\n"},
        {"GET /showName.php HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n",
         "HTTP/1.1 405 Method Not Allowed\r\nServer: naming-service\r\nContent-Type: text/html; charset=GBK\r\nAllow: "
         "POST\r\nConnection: close\r\nContent-Length: LENGTH\r\n\r\n"},
        {"HELLO\r\n\r\n", "HTTP/1.1 400 Bad Request\r\nServer: naming-service\r\nContent-Type: text/html; "
                          "charset=GBK\r\nConnection: close\r\nContent-Length: LENGTH\r\n\r\n"},
        {"GET /healthz HTTP/1.1\r\nHost: x\r\n\r\n",
         "HTTP/1.1 200 OK\r\nServer: naming-service\r\nContent-Type: text/plain; charset=utf-8\r\nContent-Length: "
         "LENGTH\r\n\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const testing::HttpReply reply = http_exchange(port_, c.request);
        ASSERT_FALSE(reply.body.empty());
        std::string expected = c.head;
        // LENGTH is six characters. A body of, say, 1234 bytes turns the line into
        // "Content-Length: 1234".
        expected.replace(expected.find("LENGTH"), 6, std::to_string(reply.body.size()));
        EXPECT_EQ(reply.head, expected);
    }
    // HEAD: the length of the page it would send, and nothing after the head.
    testing::HttpConnection connection(port_);
    // Both requests go out in one write. Any body bytes the server sent after the HEAD head would
    // be read as the start of the second reply and break its "serving\n" comparison.
    connection.send(
        "HEAD /showMeaning.php?name=%D5%C5 HTTP/1.1\r\nHost: x\r\n\r\nGET /healthz HTTP/1.1\r\nHost: x\r\n\r\n");
    const testing::HttpReply head = connection.read_reply(true);
    // An rfind at position 0 is a starts-with test; only the length is left open.
    EXPECT_EQ(head.head.rfind("HTTP/1.1 200 OK\r\nServer: naming-service\r\nContent-Type: text/html; "
                              "charset=GBK\r\nContent-Length: ",
                              0),
              0u);
    EXPECT_EQ(connection.read_reply().body, "serving\n"); // the next reply follows the head directly
}

TEST_F(LoopbackServer, LogsTheRequestLineOfRefusedRequestsWithoutTheVersion) {
    // A declared length of 70000 is over the body limit, so it is refused before the body is read.
    // HELLO has no request line the server can split.
    http_exchange(port_, "POST /showName.php HTTP/1.1\r\nHost: x\r\nContent-Length: 70000\r\n\r\n");
    http_exchange(port_, "HELLO\r\n\r\n");
    const auto lines = log();
    // Each refused request is logged once; the 413 line keeps the method and target but drops the
    // version, and the unreadable line logs as an empty string.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("] \"POST /showName.php\" 413 "), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("] \"\" 400 "), std::string::npos) << lines[1];
}

TEST_F(LoopbackServer, LogsEachRequestInCommonLogFormat) {
    http_exchange(port_, post_request("/showName.php", "xing=%D5%C5"));
    http_exchange(port_, get_request("/showMeaning.php?name=\xD5\xC5"));
    const auto lines = log();
    ASSERT_EQ(lines.size(), 2u);
    // Client address, two dashes, a UTC timestamp, the quoted request line, a three-digit status
    // and a byte count or "-".
    const boost::regex common_log(
        R"re(127\.0\.0\.1 - - \[\d\d/[A-Z][a-z]{2}/\d{4}:\d\d:\d\d:\d\d \+0000\] "(.*)" (\d{3}) (\d+|-))re");
    boost::smatch match;
    ASSERT_TRUE(boost::regex_match(lines[0], match, common_log)) << lines[0];
    EXPECT_EQ(match[1], "POST /showName.php HTTP/1.1");
    EXPECT_EQ(match[2], "200");
    ASSERT_TRUE(boost::regex_match(lines[1], match, common_log)) << lines[1];
    // Raw bytes of 0x80 and up in the target are logged as lowercase \x escapes rather than
    // written as they are.
    EXPECT_EQ(match[1], "GET /showMeaning.php?name=\\xd5\\xc5 HTTP/1.1");
}

// Eight clients send five requests each, 40 in all, against a server with two threads, so most of
// them wait their turn; the counter is atomic because every client thread bumps it.
TEST_F(LoopbackServer, ManyClientsAtOnce) {
    std::vector<std::thread> clients;
    std::atomic<int> answered{0};
    for (int i = 0; i < 8; ++i)
        clients.emplace_back([&] {
            for (int k = 0; k < 5; ++k)
                if (http_exchange(port_, post_request("/showName.php", "limit=200")).status == 200)
                    ++answered;
        });
    for (std::thread& client : clients)
        client.join();
    EXPECT_EQ(answered, 40);
}

// The value of one sample line of a /metrics page, or "" when the page has no such series.
std::string metric(const std::string& page, const std::string& series) {
    // The trailing space keeps "name" from matching "name{...}" or a longer name that merely
    // starts with it.
    const std::string line_start = series + " ";
    for (std::size_t at = 0; at < page.size();) {
        const std::size_t end = page.find('\n', at);
        const std::string line = page.substr(at, end - at);
        if (line.rfind(line_start, 0) == 0)
            return line.substr(line_start.size());
        // On a last line without a newline, end is npos, substr takes the rest of the page, and
        // this jump ends the loop.
        at = end == std::string::npos ? page.size() : end + 1;
    }
    return "";
}

TEST_F(LoopbackServer, AnswersTheOperatorsHealthAndMetricsPages) {
    struct Case {
        std::string request;
        int status;
        std::string content_type;
        std::string body; // "" to skip the comparison
        std::string allow;
    };
    // Operator pages answer in plain UTF-8, and a wrong method gets 405 with Allow: GET, HEAD. A
    // trailing slash, another case or a percent escape in the path misses them and falls through
    // to the naming service's GBK 404 page.
    const Case cases[] = {
        {get_request("/healthz"), 200, "text/plain; charset=utf-8", "serving\n", ""},
        {get_request("/healthz?probe=1"), 200, "text/plain; charset=utf-8", "serving\n", ""},
        {"HEAD /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n", 200, "text/plain; charset=utf-8", "", ""},
        {post_request("/healthz", "x=1"), 405, "text/plain; charset=utf-8", "method not allowed\n", "GET, HEAD"},
        {get_request("/metrics"), 200, "text/plain; version=0.0.4; charset=utf-8", "", ""},
        {post_request("/metrics", ""), 405, "text/plain; charset=utf-8", "method not allowed\n", "GET, HEAD"},
        // Only the exact paths are the operator's; anything near them is the naming service's unknown page.
        {get_request("/healthz/"), 404, "text/html; charset=GBK", "", ""},
        {get_request("/Metrics"), 404, "text/html; charset=GBK", "", ""},
        {get_request("/%6detrics"), 404, "text/html; charset=GBK", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        const testing::HttpReply reply = http_exchange(port_, c.request);
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.content_type, c.content_type);
        EXPECT_EQ(reply.allow, c.allow);
        if (!c.body.empty()) {
            EXPECT_EQ(reply.body, c.body);
        }
    }
    const testing::HttpReply head = http_exchange(port_, cases[2].request);
    // Eight bytes is the length of "serving\n", the body a GET would return.
    EXPECT_EQ(head.content_length, "8");
    EXPECT_TRUE(head.body.empty());
}

TEST_F(LoopbackServer, MetricsCountWhatWasServedAndScrapesTakeNoNames) {
    http_exchange(port_, post_request("/showName.php", "xing=%D5%C5&limit=20"));
    http_exchange(port_, post_request("/showName.php", "xing=%D5%C5&limit=20"));
    // A limit of 900 is refused with 400, yet it is still counted and timed under /showName.php.
    http_exchange(port_, post_request("/showName.php", "limit=900"));
    http_exchange(port_, get_request("/showMeaning.php?name=%D5%C5"));
    // An unknown path is counted under the single label "other" rather than its own name.
    http_exchange(port_, get_request("/nowhere"));
    http_exchange(port_, get_request("/healthz"));
    testing::HttpConnection slow(port_);
    slow.send("GET /showXiaoming.php HTTP/1.1\r\nHost:");
    std::this_thread::sleep_for(short_read_timeout * 3); // dropped: a 408 in the log and the metrics
    ASSERT_EQ(slow.read_reply().status, 0);

    // A scrape and a health check do not take a request number: the next list is the one the sixth request of a
    // service with this seed draws.
    const testing::HttpReply listed = http_exchange(port_, get_request("/showXiaoming.php"));
    // Adding or removing a naming request above shifts this request number.
    EXPECT_EQ(client_names(listed.body), gbk_names(generator_for_request(5).pet_names(20)));

    // A connection the client has closed may still be counted for a moment, until its serving thread lets go of it.
    testing::HttpConnection scraper(port_);
    std::string page;
    // Polls for up to ten seconds until the only connection still counted is the scraper's own, so
    // the gauge is read at a settled value.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    do {
        scraper.send("GET /metrics HTTP/1.1\r\nHost: x\r\n\r\n");
        page = scraper.read_reply().body;
    } while (metric(page, "naming_service_connections_open") != "1" && std::chrono::steady_clock::now() < deadline);
    // The duration count for /showName.php is 3 because the 400 reply is timed too. NAMER_VERSION
    // is pasted between the string literals, so the expected label is the build's own version.
    const std::pair<std::string, std::string> expected[] = {
        {R"(naming_service_requests_total{path="/showName.php",status="200"})", "2"},
        {R"(naming_service_requests_total{path="/showName.php",status="400"})", "1"},
        {R"(naming_service_requests_total{path="/showMeaning.php",status="200"})", "1"},
        {R"(naming_service_requests_total{path="other",status="404"})", "1"},
        {R"(naming_service_requests_total{path="/healthz",status="200"})", "1"},
        {R"(naming_service_requests_total{path="/showXiaoming.php",status="408"})", "1"},
        {R"(naming_service_requests_total{path="/showXiaoming.php",status="200"})", "1"},
        {R"(naming_service_request_duration_seconds_count{path="/showName.php"})", "3"},
        {R"(naming_service_request_duration_seconds_bucket{path="/showName.php",le="+Inf"})", "3"},
        {R"(naming_service_request_duration_seconds_count{path="/showXiaoming.php"})", "1"}, // the 408 is not timed
        {"naming_service_connections_open", "1"},                                            // the scraper's own
        {R"(naming_service_build_info{version=")" NAMER_VERSION R"("})", "1"},
    };
    for (const auto& [series, value] : expected) {
        SCOPED_TRACE(series);
        EXPECT_EQ(metric(page, series), value);
    }
}

// A connection that has sent part of a request, so that it is in flight when the server drains.
struct BegunRequest {
    std::string head;
    std::string rest;
    int status;
    // A nonzero count selects the list comparison; zero selects comparing the whole body.
    std::size_t names; // names on the page, for a list
    std::string body;  // the whole body, for a plain page
};

TEST_F(LoopbackServer, DrainingAnswersWhatHasBegunClosesIdleConnectionsAndTakesNoMore) {
    const std::string list_body = "xing=%D5%C5&limit=200";
    // The POST head stops short of the blank line, and rest supplies it with the body. The health
    // check begun before draining is answered 503 "draining\n".
    const BegunRequest begun[] = {
        {"POST /showName.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(list_body.size()) + "\r\n",
         "\r\n" + list_body, 200, 200, ""},
        {"GET /healthz HTTP/1.1\r\nHost: x\r\n", "\r\n", 503, 0, "draining\n"},
    };
    std::vector<std::unique_ptr<testing::HttpConnection>> in_flight;
    for (const BegunRequest& request : begun) {
        in_flight.push_back(std::make_unique<testing::HttpConnection>(port_));
        in_flight.back()->send(request.head);
    }
    testing::HttpConnection idle(port_);
    idle.send("GET /showXiaoming.php HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_EQ(idle.read_reply().status, 200);

    // Runs on its own thread because drain blocks until the in-flight requests end or 30 seconds
    // pass.
    std::future<bool> drained =
        std::async(std::launch::async, [this] { return server_->drain(std::chrono::seconds(30)); });
    // The idle connection is closed at once, and by then the server takes no new connection.
    EXPECT_TRUE(idle.closed_by_server());
    // Connecting throws once the listener is gone.
    EXPECT_THROW(testing::HttpConnection refused(port_), boost::system::system_error);

    for (std::size_t i = 0; i < in_flight.size(); ++i) {
        SCOPED_TRACE(begun[i].head);
        in_flight[i]->send(begun[i].rest);
        const testing::HttpReply reply = in_flight[i]->read_reply();
        EXPECT_EQ(reply.status, begun[i].status);
        if (begun[i].names) {
            EXPECT_EQ(client_names(reply.body).size(), begun[i].names);
        } else {
            EXPECT_EQ(reply.body, begun[i].body);
        }
        // Each in-flight connection is closed right after its reply rather than kept alive.
        EXPECT_TRUE(in_flight[i]->closed_by_server());
    }
    // drain reports true when everything begun finished before its deadline.
    EXPECT_TRUE(drained.get());
    EXPECT_EQ(server_->port(), 0);
    const auto lines = log();
    // Three lines: the idle connection's request and the two that were in flight.
    EXPECT_EQ(lines.size(), 3u);
}

TEST_F(LoopbackServer, DrainingGivesUpOnARequestThatNeverEndsAfterTheTimeout) {
    // Stops the fixture's server so this test can use its own with a 60-second read timeout.
    server_->stop();
    ServerOptions options;
    options.data = shared_embedded_data();
    options.read_timeout = std::chrono::seconds(60); // longer than the drain allows
    NamingServer server(options);
    ASSERT_FALSE(server.start("127.0.0.1", 0, seed));
    testing::HttpConnection stuck(server.port());
    // Declares 10 body bytes but sends only the 5 of "xing=", so the request never completes.
    stuck.send("POST /showName.php HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nxing=");
    // A false result means the drain hit its 200 ms limit with the request still open. The server
    // closes anyway, as the port and the dropped connection below show.
    EXPECT_FALSE(server.drain(std::chrono::milliseconds(200)));
    EXPECT_EQ(server.port(), 0);
    EXPECT_EQ(stuck.read_reply().status, 0); // dropped without a reply
}

TEST(NamingServer, ReportsAnAddressItCannotUseAndStartsAgainAfterStop) {
    ServerOptions options;
    options.data = shared_embedded_data();
    NamingServer first(options);
    ASSERT_FALSE(first.start("127.0.0.1", 0, 1));
    NamingServer second(options);
    // Binding the port the first server holds fails with a true result and leaves port() at 0; an
    // address that cannot be parsed fails the same way.
    EXPECT_TRUE(second.start("127.0.0.1", first.port(), 1)); // taken
    EXPECT_EQ(second.port(), 0);
    EXPECT_TRUE(second.start("not-an-address", 0, 1));

    const unsigned short port = first.port();
    first.stop();
    EXPECT_EQ(first.port(), 0);
    first.stop();
    // Restarting on the port just released must work at once, and the new server must serve.
    ASSERT_FALSE(first.start("127.0.0.1", port, 1)); // the same port again at once
    EXPECT_EQ(http_exchange(port, get_request("/showXiaoming.php")).status, 200);
}

} // namespace
} // namespace namer::service
