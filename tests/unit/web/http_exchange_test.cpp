/*
 * Tests the request header text, Set-Cookie parsing and perform_http_exchange, which reads the
 * url, verb and body slots of RequestSlots and writes the reply_body and response_headers slots.
 * The exchange runs against RecordingInternet, a fake that logs each call by name and can be set
 * to fail, block, redirect or stream a body. The log shows handle lifetimes: "close N" names the
 * Nth handle opened, so session, connection and request are 1, 2 and 3. On success, failure,
 * cancellation and redirect, the handles are expected to close newest first. ExchangeHandles, the
 * owner that does this closing, and the fake's own handle checks are also tested.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "recording_internet.h"
#include "web/http_exchange.h"

using namespace namer;

namespace {

// Every request header text starts with this line, and the expected values are built by
// concatenating onto it, so a change to the Accept line must be made here too.
const std::string accept_line = "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                "application/x-shockwave-flash, application/vnd.ms-excel, "
                                "application/vnd.ms-powerpoint, application/msword, */*\r\n";

// Fills the four input slots the exchange reads. The GET test checks that the redirect permission
// value is still unchanged after the exchange.
RequestSlots slots_for(const Text& url, const Text& verb, const Bytes& body = Bytes()) {
    RequestSlots slots;
    slots.slot[RequestSlots::url] = url;
    slots.slot[RequestSlots::verb] = verb;
    slots.slot[RequestSlots::body] = body;
    slots.slot[RequestSlots::redirect_permission] = "\xD5\xE6"; // 真
    return slots;
}

} // namespace

TEST(RequestHeaderText, GetCarriesThreeLinesPostFive) {
    const Text url = "http://127.0.0.1:8731/showName.php";
    EXPECT_EQ(request_header_text(url, "GET", ""), accept_line + "Referer: " + url + "\r\nAccept-Language: zh-cn\r\n");
    // Content-Length 39 is the byte count of this body: 5 + 6 + 12 + 6 + 10.
    const Bytes body = "xing=%D5%C5&gender=male&num=1&limit=100";
    EXPECT_EQ(request_header_text(url, "POST", body),
              accept_line + "Referer: " + url +
                  "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded\r\n"
                  "Content-Length: 39\r\n");
    // a POST without a body has no body lines
    EXPECT_EQ(request_header_text(url, "POST", ""), accept_line + "Referer: " + url + "\r\nAccept-Language: zh-cn\r\n");
}

// Content-Length 3 below is the length of "a=1"; only the Content-Type line is dropped.
TEST(RequestHeaderText, AFieldNameAlreadyPresentIsNotAddedAgain) {
    // the Referer line carries the URL, so a URL naming "content-type" suppresses that line
    const Text headers = request_header_text("http://h/?x=Content-Type", "POST", "a=1");
    EXPECT_EQ(headers.find("Content-Type: application"), Text::npos);
    EXPECT_NE(headers.find("Content-Length: 3\r\n"), Text::npos);
}

// The name is the text before the first '='; everything after it is the data. A value with no '='
// gives an empty name and the whole value as data.
TEST(SetCookieLines, NameIsBeforeTheFirstEquals) {
    struct Case {
        Text raw;
        std::vector<std::pair<Text, Text>> cookies;
    } cases[] = {
        {"HTTP/1.1 200 OK\r\nSet-Cookie: sid=a=b; path=/\r\n\r\n", {{"sid", "a=b; path=/"}}},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: novalue\r\n", {{"", "novalue"}}},
        {"HTTP/1.1 200 OK\r\nSet-Cookie: =x\r\n", {{"", "x"}}},
        {"HTTP/1.1 200 OK\r\nset-cookie: a=1\nSET-COOKIE: b=2\r\nX: y\r\n", {{"a", "1"}, {"b", "2"}}},
        // found at any position; the first 12 bytes of the line are dropped, whatever they are
        {"HTTP/1.1 200 OK\r\nX-Set-Cookie: c=3\r\n", {{": c", "3"}}},
        {"HTTP/1.1 200 OK\r\nContent-Type: text/html\r\n\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.raw);
        std::vector<std::pair<Text, Text>> got;
        for (const SetCookie& cookie : parse_set_cookie_lines(c.raw))
            got.emplace_back(cookie.name, cookie.data);
        EXPECT_EQ(got, c.cookies);
    }
}

// Two chunks take three reads, the last finding nothing left. The header query follows the reads,
// and the cookie is stored only after every handle has been closed.
TEST(PerformHttpExchange, GetCallsWinInetInOrderWithTheFixedArguments) {
    RecordingInternet net;
    net.body_chunks = {"<html>", "</html>"};
    net.raw_headers = "HTTP/1.1 200 OK\r\nSet-Cookie: sid=1; path=/\r\n\r\n";
    RequestSlots slots = slots_for("http://Names.Example:8731/showMeaning.php?name=%D5%C5", "GET");
    perform_http_exchange(slots, net);

    const std::vector<std::string> expected = {"open", "connect", "open_request", "send",    "status",  "read",  "read",
                                               "read", "query",   "close 3",      "close 2", "close 1", "cookie"};
    EXPECT_EQ(net.calls, expected);
    EXPECT_EQ(net.agent, default_user_agent);
    EXPECT_EQ(net.access_type, 1u);
    EXPECT_EQ(net.proxy, "");
    EXPECT_EQ(net.proxy_bypass, "");
    EXPECT_EQ(net.open_flags, 0u);
    // The host is lower-cased from Names.Example, and the port is taken from the URL.
    EXPECT_EQ(net.host, "names.example");
    EXPECT_EQ(net.port, 8731);
    EXPECT_EQ(net.user, "");
    EXPECT_EQ(net.password, "");
    EXPECT_EQ(net.service, 3u);
    EXPECT_EQ(net.connect_flags, 0u);
    EXPECT_EQ(net.context, 0u);
    EXPECT_EQ(net.verb, "GET");
    EXPECT_EQ(net.path, "/showMeaning.php?name=%D5%C5");
    EXPECT_EQ(net.version, "HTTP/1.1");
    EXPECT_EQ(net.request_flags, 0x80204010u); // redirects are followed by the exchange, not by WinInet
    EXPECT_FALSE(net.sent_body);
    EXPECT_EQ(net.headers, request_header_text("http://Names.Example:8731/showMeaning.php?name=%D5%C5", "GET", ""));
    EXPECT_EQ(net.read_sizes, std::vector<std::uint32_t>(3, 1024));
    EXPECT_EQ(net.query_level, 22u);
    EXPECT_EQ(net.query_length, 2048u);
    ASSERT_EQ(net.cookies.size(), 1u);
    // The cookie URL is the scheme plus the lower-cased host, with no port or path.
    EXPECT_EQ(net.cookies[0].url, "http://names.example");
    EXPECT_EQ(net.cookies[0].name, "sid");
    EXPECT_EQ(net.cookies[0].data, "1; path=/");
    EXPECT_EQ(slots.slot[RequestSlots::reply_body], "<html></html>");
    EXPECT_EQ(slots.slot[RequestSlots::response_headers], net.raw_headers);
    EXPECT_EQ(slots.slot[RequestSlots::redirect_permission], "\xD5\xE6");
}

TEST(PerformHttpExchange, PostSendsTheBodyAndTheSchemeIsAdded) {
    RecordingInternet net;
    const Bytes body = "xing=%D5%C5";
    RequestSlots slots = slots_for("127.0.0.1:8731/showDiezi.php", "POST", body);
    perform_http_exchange(slots, net);
    EXPECT_TRUE(net.sent_body);
    EXPECT_EQ(net.body, body);
    EXPECT_EQ(net.headers, request_header_text("http://127.0.0.1:8731/showDiezi.php", "POST", body));
    EXPECT_NE(net.headers.find("Referer: http://127.0.0.1:8731/showDiezi.php\r\n"), Text::npos);
}

// "HTTPS" in any case, even inside the query string, makes the request secure and moves the
// connection to port 443.
TEST(PerformHttpExchange, HttpsAnywhereMakesTheRequestSecure) {
    RecordingInternet net;
    RequestSlots slots = slots_for("http://h/p?next=HTTPS://x", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(net.request_flags, 0x00A00000u);
    EXPECT_EQ(net.port, 443);
}

// Each case fails one call, picked through a pointer to a bool member of the fake. Only the
// handles opened before that call are closed, newest first, and the reply stays empty. The
// response_headers slot keeps its old value.
TEST(PerformHttpExchange, FailuresCloseWhatWasOpenedAndLeaveAnEmptyReply) {
    struct Case {
        const char* what;
        bool RecordingInternet::*fail;
        std::vector<std::string> calls;
    } cases[] = {
        {"session", &RecordingInternet::fail_open, {"open"}},
        {"connection", &RecordingInternet::fail_connect, {"open", "connect", "close 1"}},
        {"request", &RecordingInternet::fail_request, {"open", "connect", "open_request", "close 2", "close 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingInternet net;
        net.*c.fail = true;
        net.body_chunks = {"never read"};
        RequestSlots slots = slots_for("http://h/p", "GET");
        slots.slot[RequestSlots::response_headers] = "kept";
        perform_http_exchange(slots, net);
        EXPECT_EQ(net.calls, c.calls);
        EXPECT_EQ(slots.slot[RequestSlots::reply_body], "");
        EXPECT_EQ(slots.slot[RequestSlots::response_headers], "kept");
    }
}

// The header text is longer than the 2048-byte query buffer, so the query fails. The slot is
// filled with 2048 spaces and no cookie is stored, but the body already read is kept.
TEST(PerformHttpExchange, FailedHeaderQueryGivesSpacesAndNoCookieButKeepsTheBody) {
    RecordingInternet net;
    net.body_chunks = {"body"};
    net.raw_headers = "HTTP/1.1 200 OK\r\nSet-Cookie: a=1\r\n" + std::string(3000, 'x') + "\r\n\r\n"; // too long
    RequestSlots slots = slots_for("http://h/p", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(slots.slot[RequestSlots::reply_body], "body");
    EXPECT_EQ(slots.slot[RequestSlots::response_headers], Text(2048, ' '));
    EXPECT_TRUE(net.cookies.empty());
}

// 3000 bytes arrive as chunks of 1024, 1024 and 952. Zero bytes are included, so the reply must be
// kept as a counted byte string.
TEST(PerformHttpExchange, BodyComesBackByteForByteAcrossChunks) {
    RecordingInternet net;
    Bytes body;
    for (int i = 0; i < 3000; ++i)
        body += static_cast<char>(i % 256); // zero bytes included
    net.body_chunks = {body.substr(0, 1024), body.substr(1024, 1024), body.substr(2048)};
    RequestSlots slots = slots_for("http://h/p", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(slots.slot[RequestSlots::reply_body], body);
}

// A body that never ends is cut at exactly reply_body_limit bytes.
TEST(PerformHttpExchange, AnEndlessBodyStopsAtTheLimit) {
    RecordingInternet net;
    net.endless_body = true;
    RequestSlots slots = slots_for("http://h/p", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(slots.slot[RequestSlots::reply_body].size(), reply_body_limit);
}

// adopt registers a handle and returns it. close closes a handle at once and forgets it, so a
// second close makes no call. When the owner goes out of scope it closes the rest, newest first:
// the request (3), then the session (1).
TEST(ExchangeHandles, ClosesWhatIsStillOpenNewestFirstWhenItGoes) {
    RecordingInternet net;
    {
        ExchangeHandles handles(net, nullptr);
        InternetHandle session = handles.adopt(net.open("", 1, "", "", 0));
        InternetHandle connection = handles.adopt(net.connect(session, "h", 80, "", "", 3, 0, 0));
        handles.adopt(net.open_request(connection, "GET", "/", "HTTP/1.1", 0));
        handles.close(connection);
        handles.close(connection); // closed once only
        EXPECT_EQ(handles.adopt(nullptr), nullptr);
    }
    EXPECT_EQ(net.calls,
              (std::vector<std::string>{"open", "connect", "open_request", "close 2", "close 3", "close 1"}));
    EXPECT_TRUE(net.open_handles().empty());
}

// The fake reports a call on a closed or never-opened handle as a nonfatal failure saying "not
// open". gtest-spi's EXPECT_NONFATAL_FAILURE catches it, so this test passes only if that report
// is made.
TEST(RecordingInternet, ACallOnAClosedOrUnknownHandleFailsTheTest) {
    RecordingInternet net;
    const InternetHandle session = net.open("", 1, "", "", 0);
    net.close_handle(session);
    char buffer[8];
    EXPECT_NONFATAL_FAILURE(net.read_file(session, buffer, sizeof buffer), "not open");
    EXPECT_NONFATAL_FAILURE(net.close_handle(session), "not open");
    EXPECT_NONFATAL_FAILURE(net.connect(RecordingInternet::handle(7), "h", 80, "", "", 3, 0, 0), "not open");
}

// The worker is given up while one of its calls blocks: it makes no further call but the closing of its own
// handles, newest first, and stores no cookie.
TEST(PerformHttpExchange, AGivenUpExchangeOnlyClosesItsHandles) {
    for (const char* blocking_call : {"send", "status", "read", "query"}) {
        SCOPED_TRACE(blocking_call);
        RecordingInternet net;
        net.body_chunks = {"<html>", "</html>"};
        net.raw_headers = "HTTP/1.1 200 OK\r\nSet-Cookie: sid=1\r\n\r\n";
        ExchangeCancel cancel;
        // The hook runs while the named call is in progress, so cancelling there acts as giving up
        // during a blocking call.
        net.during = [&](const std::string& call) {
            if (call == blocking_call)
                cancel.cancel();
        };
        RequestSlots slots = slots_for("http://h/p", "GET");
        perform_http_exchange(slots, net, &cancel);

        const auto given_up = std::find(net.calls.begin(), net.calls.end(), blocking_call);
        ASSERT_NE(given_up, net.calls.end());
        EXPECT_EQ(std::vector<std::string>(given_up + 1, net.calls.end()),
                  (std::vector<std::string>{"close 3", "close 2", "close 1"}));
        EXPECT_TRUE(net.cookies.empty());
        EXPECT_EQ(slots.slot[RequestSlots::reply_body], "");
    }
}

// A 302 or 303 after a POST becomes a GET without a body, while 307 and 308 keep the verb and the
// body. A relative Location is resolved against the old path's directory, so /a/old with "new"
// becomes /a/new. A new host is recorded in hosts with a connection of its own; the same host adds
// no entry.
TEST(PerformHttpExchange, RedirectsAreFollowedAsBrowsersFollowThem) {
    using Redirect = RecordingInternet::Redirect;
    struct Case {
        const char* what;
        Text url, verb;
        std::vector<Redirect> redirects;
        std::vector<Text> verbs, paths, hosts;
        Bytes last_body; // sent with the last request
    } cases[] = {
        {"302 after a POST: a GET without body",
         "http://h/old",
         "POST",
         {{302, "/new?x=1"}},
         {"POST", "GET"},
         {"/old", "/new?x=1"},
         {"h"},
         ""},
        {"303 after a POST", "http://h/old", "POST", {{303, "new"}}, {"POST", "GET"}, {"/old", "/new"}, {"h"}, ""},
        {"307 repeats the POST",
         "http://h/a/old",
         "POST",
         {{307, "new"}},
         {"POST", "POST"},
         {"/a/old", "/a/new"},
         {"h"},
         "x=1"},
        {"301 after a GET",
         "http://h/old",
         "GET",
         {{301, "http://h/new"}},
         {"GET", "GET"},
         {"/old", "/new"},
         {"h"},
         ""},
        {"another host on a connection of its own",
         "http://h/old",
         "GET",
         {{302, "http://Other:81/p"}},
         {"GET", "GET"},
         {"/old", "/p"},
         {"h", "other"},
         ""},
        {"a chain",
         "http://h/1",
         "GET",
         {{302, "/2"}, {308, "/3"}, {302, "/4"}},
         {"GET", "GET", "GET", "GET"},
         {"/1", "/2", "/3", "/4"},
         {"h"},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RecordingInternet net;
        net.redirects = c.redirects;
        net.body_chunks = {"page"};
        // Every POST case sends "x=1", which a 307 carries into the last request.
        RequestSlots slots = slots_for(c.url, c.verb, c.verb == "POST" ? Bytes("x=1") : Bytes());
        perform_http_exchange(slots, net);
        EXPECT_EQ(slots.slot[RequestSlots::reply_body], "page");
        EXPECT_EQ(net.verbs, c.verbs);
        EXPECT_EQ(net.paths, c.paths);
        EXPECT_EQ(net.hosts, c.hosts);
        EXPECT_EQ(net.body, c.last_body);
        EXPECT_EQ(net.headers, request_header_text(c.url, c.verbs.back(), c.last_body)); // the first URL as Referer
        EXPECT_TRUE(net.open_handles().empty());
    }
}

// The new host gets a secure request on port 443, as it would for an https URL at the start.
TEST(PerformHttpExchange, RedirectToHttpsGoesSecure) {
    RecordingInternet net;
    net.redirects = {{302, "https://secure.example/p"}};
    RequestSlots slots = slots_for("http://h/old", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(net.hosts, (std::vector<Text>{"h", "secure.example"}));
    EXPECT_EQ(net.port, 443);
    EXPECT_EQ(net.request_flags, 0x00A00000u);
}

// With redirect_limit redirects, limit + 1 requests are made and the page arrives. One redirect
// more stops after the same number of requests and fails like a broken exchange: empty reply,
// response_headers kept, no cookie.
TEST(PerformHttpExchange, TwentyRedirectsAreFollowedTheNextOneFails) {
    for (const int redirects : {redirect_limit, redirect_limit + 1}) {
        SCOPED_TRACE(redirects);
        RecordingInternet net;
        net.redirects.assign(static_cast<std::size_t>(redirects), {302, "/again"});
        net.body_chunks = {"page"};
        net.raw_headers = "HTTP/1.1 200 OK\r\nSet-Cookie: sid=1\r\n\r\n";
        RequestSlots slots = slots_for("http://h/p", "GET");
        slots.slot[RequestSlots::response_headers] = "kept";
        perform_http_exchange(slots, net);
        EXPECT_EQ(net.paths.size(), static_cast<std::size_t>(std::min(redirects, redirect_limit) + 1));
        const bool followed = redirects <= redirect_limit;
        EXPECT_EQ(slots.slot[RequestSlots::reply_body], followed ? "page" : "");
        EXPECT_EQ(slots.slot[RequestSlots::response_headers], followed ? net.raw_headers : "kept");
        EXPECT_EQ(net.cookies.size(), followed ? 1u : 0u);
        EXPECT_TRUE(net.open_handles().empty());
    }
}

// A 302 with no Location is taken as the final reply; only one request is made.
TEST(PerformHttpExchange, ARedirectWithoutLocationIsTheReply) {
    RecordingInternet net;
    net.status = 302;
    net.body_chunks = {"moved"};
    RequestSlots slots = slots_for("http://h/p", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(slots.slot[RequestSlots::reply_body], "moved");
    EXPECT_EQ(net.paths.size(), 1u);
}

// A Location of 3001 characters does not fit the first query, so it is asked for again with a
// buffer large enough to hold all of it.
TEST(PerformHttpExchange, ALongLocationIsAskedForAgainWithRoomForIt) {
    RecordingInternet net;
    const Text path = "/" + Text(3000, 'l');
    net.redirects = {{302, path}};
    RequestSlots slots = slots_for("http://h/p", "GET");
    perform_http_exchange(slots, net);
    EXPECT_EQ(net.paths, (std::vector<Text>{"/p", path}));
}
