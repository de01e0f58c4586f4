// The naming-service program as systemd runs it: its signals, its options, and the unit of deploy/.
#include <gtest/gtest.h>

#include <signal.h>

#include <boost/regex.hpp>
#include <boost/system/system_error.hpp>
#include <sstream>
#include <thread>

#include "deployment.h"
#include "service_test_support.h"

namespace namer::deploy {
namespace {

using service::testing::client_names;
using service::testing::HttpConnection;
using service::testing::HttpReply;

constexpr auto exit_timeout = std::chrono::seconds(30);
constexpr auto close_timeout = std::chrono::seconds(10);

// Counts newline characters, so an unterminated last line is not counted.
std::size_t line_count(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Waits until `text()` holds `part`; false after the start timeout.
template <typename Text> bool eventually_contains(Text text, const std::string& part) {
    // text is any callable that returns the current contents, so each pass rereads the file; it
    // polls every 20 ms until start_timeout runs out.
    const auto deadline = std::chrono::steady_clock::now() + start_timeout;
    while (text().find(part) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

TEST(NamingServiceProgram, SigtermAnswersWhatIsInFlightClosesTheRestAndExits) {
    TemporaryDirectory directory;
    ServiceInstance instance(directory, "service", {"--port", "0", "--threads", "2", "--drain-timeout", "60"});
    // idle finishes one request before the signal, so it is a kept-open connection with nothing in
    // flight.
    HttpConnection idle(instance.port());
    idle.send("GET /showXiaoming.php HTTP/1.1\r\nHost: x\r\n\r\n");
    ASSERT_EQ(idle.read_reply().status, 200);
    const std::string body = "xing=%D5%C5&limit=200";
    HttpConnection begun(instance.port());
    // The headers go out without the blank line that ends them, so this request has begun but is
    // incomplete when the signal arrives.
    begun.send("POST /showName.php HTTP/1.1\r\nHost: x\r\nContent-Length: " + std::to_string(body.size()) + "\r\n");

    // After SIGTERM the test expects idle to be closed, new connections to be refused, and the
    // begun request still to be answered in full before its connection closes.
    instance.process().send_signal(SIGTERM);
    EXPECT_TRUE(idle.closed_by_server(close_timeout));
    EXPECT_THROW(HttpConnection refused(instance.port()), boost::system::system_error);
    // The blank line and the body complete the request; limit=200 asks for 200 names.
    begun.send("\r\n" + body);
    const HttpReply reply = begun.read_reply();
    EXPECT_EQ(reply.status, 200);
    EXPECT_EQ(client_names(reply.body).size(), 200u);
    EXPECT_TRUE(begun.closed_by_server(close_timeout));

    EXPECT_EQ(instance.process().wait(exit_timeout), 0);
    EXPECT_NE(instance.messages().find("naming-service: stopped\n"), std::string::npos) << instance.messages();
    // Two access-log lines: one for idle's request and one for the request that was drained.
    EXPECT_EQ(line_count(instance.output()), 2u) << instance.output();
}

TEST(NamingServiceProgram, SigtermGivesUpOnARequestThatNeverEnds) {
    TemporaryDirectory directory;
    ServiceInstance instance(directory, "service", {"--port", "0", "--drain-timeout", "1"});
    HttpConnection stuck(instance.port());
    // Content-Length promises 10 bytes but only the 5 of "xing=" are sent, so the body never
    // completes and the 1 s drain timeout expires.
    stuck.send("POST /showName.php HTTP/1.1\r\nHost: x\r\nContent-Length: 10\r\n\r\nxing=");
    instance.process().send_signal(SIGTERM);
    EXPECT_EQ(instance.process().wait(exit_timeout), 0);
    EXPECT_NE(instance.messages().find("stopped with requests still unanswered after 1 s"), std::string::npos)
        << instance.messages();
    // The test expects no reply here, which it reads as status 0.
    EXPECT_EQ(stuck.read_reply().status, 0);
}

TEST(NamingServiceProgram, ASecondSignalEndsItAtOnce) {
    TemporaryDirectory directory;
    // A drain timeout of 600 s keeps the first signal's drain waiting far longer than the test
    // runs.
    ServiceInstance instance(directory, "service", {"--port", "0", "--drain-timeout", "600"});
    HttpConnection stuck(instance.port());
    // Only the request line is sent, so the request never ends and keeps the drain open.
    stuck.send("GET /showXiaoming.php HTTP/1.1\r\n");
    instance.process().send_signal(SIGINT);
    // The draining message shows the first signal, SIGINT, was handled before the second one is
    // sent.
    ASSERT_TRUE(eventually_contains([&] { return instance.messages(); }, "draining"));
    EXPECT_FALSE(instance.process().wait(std::chrono::milliseconds(300))); // still waiting for the request
    instance.process().send_signal(SIGTERM);
    // The second signal ends the program through the signal itself: 128 + SIGTERM (15) is 143, not
    // 0.
    EXPECT_EQ(instance.process().wait(exit_timeout), 128 + SIGTERM);
}

TEST(NamingServiceProgram, WritesTheAccessLogUnlessItIsOff) {
    for (const char* setting : {"on", "off"}) {
        SCOPED_TRACE(setting);
        TemporaryDirectory directory;
        ServiceInstance instance(directory, "service", {"--port", "0", "--access-log", setting});
        // A page, the health check and an unknown path must each get some reply; with the log on,
        // all three leave a line.
        for (const char* target : {"/showXiaoming.php", "/healthz", "/nowhere"})
            EXPECT_NE(service::testing::http_exchange(instance.port(), service::testing::get_request(target)).status,
                      0);
        instance.process().send_signal(SIGTERM);
        ASSERT_EQ(instance.process().wait(exit_timeout), 0);
        EXPECT_EQ(line_count(instance.output()), std::string(setting) == "on" ? 3u : 0u) << instance.output();
    }
}

TEST(NamingServiceProgram, RefusesBadOptionsWithTheUsage) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--drain-timeout", "soon"}, "bad drain timeout soon"},
        {{"--drain-timeout", "3601"}, "bad drain timeout 3601"},
        {{"--access-log", "yes"}, "--access-log takes on or off"},
        {{"--threads", "0"}, "bad thread count 0"},
        {{"--port", "65536"}, "bad port 65536"},
        {{"--drain-timeout"}, "--drain-timeout needs a value"},
        {{"--verbose", "1"}, "unknown option --verbose"},
    };
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        std::vector<std::string> argv = c.options;
        argv.insert(argv.begin(), NAMER_SERVICE_PROGRAM);
        // Every case must exit with status 2 and print its own message and the usage; the out and
        // err files are shared, but each spawn truncates them, so each case reads only its own
        // messages.
        ChildProcess program(argv, directory.file("out"), directory.file("err"));
        EXPECT_EQ(program.wait(exit_timeout), 2);
        const std::string messages = read_file(directory.file("err"));
        EXPECT_NE(messages.find("naming-service: " + c.message + "\n"), std::string::npos) << messages;
        EXPECT_NE(messages.find("usage: naming-service"), std::string::npos);
    }
}

// The unit's settings, "Name=value" lines of its sections, in order.
std::vector<std::pair<std::string, std::string>> unit_settings() {
    // A missing unit file reads as empty and yields no settings.
    std::istringstream lines(read_file(NAMER_DEPLOY_DIR "/systemd/naming-service@.service"));
    std::vector<std::pair<std::string, std::string>> settings;
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t equals = line.find('=');
        // Skips blank lines, comments, section headers and lines without '='; key and value are
        // split at the first '=' and not trimmed, and repeated keys are all kept.
        if (!line.empty() && line[0] != '#' && line[0] != '[' && equals != std::string::npos)
            settings.emplace_back(line.substr(0, equals), line.substr(equals + 1));
    }
    return settings;
}

// Gives the first setting of that name; an absent setting gives "" just like an empty value.
std::string unit_setting(const std::string& name) {
    for (const auto& [key, value] : unit_settings())
        if (key == name)
            return value;
    return "";
}

TEST(SystemdUnit, IsHardenedAndRestartsOnFailure) {
    const std::pair<std::string, std::string> required[] = {
        {"DynamicUser", "yes"},        {"NoNewPrivileges", "yes"}, {"ProtectSystem", "strict"},
        {"ProtectHome", "yes"},        {"PrivateTmp", "yes"},      {"PrivateDevices", "yes"},
        {"CapabilityBoundingSet", ""}, {"Restart", "on-failure"},  {"KillSignal", "SIGTERM"},
    };
    const auto settings = unit_settings();
    for (const auto& setting : required) {
        SCOPED_TRACE(setting.first);
        // The pair is matched exactly against the parsed lines, so CapabilityBoundingSet must be
        // present with an empty value and not just absent.
        EXPECT_NE(std::find(settings.begin(), settings.end(), setting), settings.end());
    }
}

TEST(SystemdUnit, ItsCommandServesOnTheInstancePortAndStopsWithinTheUnitsTimeout) {
    // ExecStart with the instance name %i as port 0, run from the build instead of /usr/local/bin.
    std::istringstream words(unit_setting("ExecStart"));
    std::vector<std::string> options;
    std::string word;
    words >> word;
    ASSERT_EQ(word, "/usr/local/bin/naming-service");
    while (words >> word)
        options.push_back(word == "%i" ? "0" : word);
    ASSERT_NE(std::find(options.begin(), options.end(), "0"), options.end()) << "the port is not the instance name";

    const auto drain = std::find(options.begin(), options.end(), "--drain-timeout");
    ASSERT_NE(drain, options.end());
    // stoi throws when either value is missing or not a number, which fails the test with an
    // exception.
    EXPECT_LT(std::stoi(*(drain + 1)), std::stoi(unit_setting("TimeoutStopSec")))
        << "systemd must not kill the service while it drains";

    TemporaryDirectory directory;
    // The unit's own options run against the build, so the check covers the shipped command line.
    ServiceInstance instance(directory, "unit", options);
    EXPECT_EQ(service::testing::http_exchange(instance.port(), service::testing::get_request("/healthz")).body,
              "serving\n");
    const HttpReply listed = service::testing::http_exchange(
        instance.port(), service::testing::post_request("/showName.php", "xing=%D5%C5&limit=30"));
    EXPECT_EQ(listed.status, 200);
    // limit=30 must give exactly 30 names.
    EXPECT_EQ(client_names(listed.body).size(), 30u);
    instance.process().send_signal(SIGTERM);
    // Exit status 0 shows that, with the unit's options, SIGTERM ends the program cleanly.
    EXPECT_EQ(instance.process().wait(exit_timeout), 0);
}

} // namespace
} // namespace namer::deploy
