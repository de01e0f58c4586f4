/*
 * Drives web_access through real WinInet and Win32 threads against a LoopbackServer on this
 * machine, checking the requests as received, cookies, redirects, binary and large replies,
 * unreachable ports and time limits. RealPlatform installs the real services for each test through
 * a PlatformScope. The final test swaps in SlowClose, a fake whose closing of the request handle
 * blocks until released, to show that web_access_within returns at its limit and that the worker
 * ends once let go.
 */
#include <windows.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/gbk.h"
#include "loopback_server.h"
#include "platform/platform.h"
#include "platform/win32/backends.h"
#include "query/percent_encode.h"
#include "web/http_exchange.h"
#include "web/web_access.h"

using namespace namer;
using namer::test::LoopbackServer;
using namer::test::ReceivedRequest;
using namer::test::Response;

namespace {

// The real WinInet and threads, for one test.
struct RealPlatform : ::testing::Test {
    // Members initialise in declaration order, so both services exist before scope takes their
    // pointers, and scope is destroyed first.
    std::unique_ptr<InternetApi> internet = make_wininet_api();
    std::unique_ptr<Tasks> tasks = make_win32_tasks();
    PlatformScope scope{Platform{internet.get(), tasks.get(), nullptr, nullptr}};
};

// Extra header lines, if any, each end in \r\n.
Response page(const std::string& body, const std::string& headers = "") {
    return {LoopbackServer::reply(body, headers)};
}

// The whole Accept header, expected verbatim.
const std::string accept_line = "Accept: image/gif, image/bmp, image/x-xbitmap, image/jpeg, image/pjpeg, "
                                "application/x-shockwave-flash, application/vnd.ms-excel, "
                                "application/vnd.ms-powerpoint, application/msword, */*";

} // namespace

TEST_F(RealPlatform, GetAndPostArriveAsComposed) {
    LoopbackServer server([](const ReceivedRequest&) { return page("ok"); });
    const std::string get_url = server.base() + "/showXiaoming.php";
    // The second field chooses the method: 0 goes out as GET and 1 as POST.
    EXPECT_EQ(web_access(WebRequest{get_url, 0, ""}), "ok");
    const std::string post_url = server.base() + "/showName.php";
    const std::string body = "xing=%D5%C5&gender=male&num=1&limit=100";
    EXPECT_EQ(web_access(WebRequest{post_url, 1, body}), "ok");

    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 2u);
    const ReceivedRequest& get = requests[0];
    EXPECT_EQ(get.request_line(), "GET /showXiaoming.php HTTP/1.1");
    EXPECT_TRUE(get.has_line(accept_line)) << get.head;
    EXPECT_TRUE(get.has_line("Referer: " + get_url)) << get.head;
    EXPECT_TRUE(get.has_line("Accept-Language: zh-cn")) << get.head;
    EXPECT_TRUE(get.has_line(std::string("User-Agent: ") + default_user_agent)) << get.head;
    // A GET carries no Content-Type and no body.
    EXPECT_EQ(get.head.find("Content-Type:"), std::string::npos);
    EXPECT_EQ(get.body, "");

    const ReceivedRequest& post = requests[1];
    EXPECT_EQ(post.request_line(), "POST /showName.php HTTP/1.1");
    EXPECT_TRUE(post.has_line("Referer: " + post_url)) << post.head;
    EXPECT_TRUE(post.has_line("Content-Type: application/x-www-form-urlencoded")) << post.head;
    // Content-Length counts the body's bytes, 39 for this one.
    EXPECT_TRUE(post.has_line("Content-Length: " + std::to_string(body.size()))) << post.head;
    EXPECT_EQ(post.body, body);
}

TEST_F(RealPlatform, RowLookupNameGoesOutAsRawGbkBytes) {
    LoopbackServer server([](const ReceivedRequest&) { return page("m"); });
    const Text name = gbk_from_utf8("张三");
    // The name is in GBK; the expected request line holds its bytes unescaped.
    web_access(WebRequest{server.base() + "/showMeaning.php?name=" + escape_request_target(name), 0, ""});
    ASSERT_EQ(server.requests().size(), 1u);
    EXPECT_EQ(server.requests()[0].request_line(), "GET /showMeaning.php?name=\xD5\xC5\xC8\xFD HTTP/1.1");
}

TEST_F(RealPlatform, CookieSetByOneReplyComesBackOnTheNext) {
    LoopbackServer server([](const ReceivedRequest& r) {
        // Only the reply to /first sets a cookie; the second request must send it back.
        return r.request_line().find("/first") != std::string::npos ? page("1", "Set-Cookie: sid=abc123; path=/\r\n")
                                                                    : page("2");
    });
    web_access(WebRequest{server.base() + "/first", 0, ""});
    web_access(WebRequest{server.base() + "/second", 0, ""});
    ASSERT_EQ(server.requests().size(), 2u);
    EXPECT_NE(server.requests()[1].head.find("Cookie: sid=abc123"), std::string::npos) << server.requests()[1].head;
}

TEST_F(RealPlatform, RedirectIsFollowed) {
    LoopbackServer server([](const ReceivedRequest& r) {
        if (r.request_line().find("/old") != std::string::npos)
            return Response{LoopbackServer::reply("moved", "Location: /new\r\n", "302 Found")};
        return page("new page");
    });
    EXPECT_EQ(web_access(WebRequest{server.base() + "/old", 0, ""}), "new page");
}

TEST_F(RealPlatform, ARedirectLoopEndsAfterTwentyAsAFailedExchange) {
    LoopbackServer server([](const ReceivedRequest&) {
        return Response{LoopbackServer::reply("moved", "Location: /loop\r\n", "302 Found")};
    });
    const Bytes reply = web_access(WebRequest{server.base() + "/loop", 0, ""});
    EXPECT_EQ(reply, "");
    // The first request plus one per redirect followed up to the limit; a limit of 20 gives 21
    // requests and then an empty reply.
    EXPECT_EQ(server.requests().size(), static_cast<std::size_t>(redirect_limit + 1));
}

TEST_F(RealPlatform, LongBodyWithZeroBytesArrivesIntact) {
    std::string body;
    for (int i = 0; i < 5000; ++i)
        body += static_cast<char>((i * 7) % 256);
    LoopbackServer server([&](const ReceivedRequest&) { return page(body); });
    EXPECT_EQ(web_access(WebRequest{server.base() + "/big", 0, ""}), body);
}

TEST_F(RealPlatform, HugeResponseHeadersStillGiveTheBody) {
    LoopbackServer server([](const ReceivedRequest&) {
        // A 3000-byte header line, with a cookie after it.
        return page("body after big headers", "X-Filler: " + std::string(3000, 'f') + "\r\nSet-Cookie: big=1\r\n");
    });
    EXPECT_EQ(web_access(WebRequest{server.base() + "/h", 0, ""}), "body after big headers");
}

TEST_F(RealPlatform, UnreachablePortGivesAnEmptyReply) {
    int port;
    {
        LoopbackServer closed([](const ReceivedRequest&) { return page(""); });
        // The server's port is released when its scope ends, so the request finds nothing
        // listening there.
        port = closed.port();
    }
    EXPECT_EQ(web_access(WebRequest{"http://127.0.0.1:" + std::to_string(port) + "/x", 0, ""}), "");
}

namespace {
// Counts the WM_TIMER messages the probe window receives during the wait.
int timer_ticks = 0;
LRESULT CALLBACK counting_window(HWND window, UINT message, WPARAM w, LPARAM l) {
    if (message == WM_TIMER)
        ++timer_ticks;
    return DefWindowProcW(window, message, w, l);
}
} // namespace

TEST_F(RealPlatform, SilentServerGivesTimeoutReplyWhileWindowsStayAliveAndTheWorkerIsCancelled) {
    // The server holds the request without answering until release_held.
    LoopbackServer server([](const ReceivedRequest&) { return Response{"", true}; });
    WNDCLASSW window_class{};
    window_class.lpfnWndProc = counting_window;
    window_class.hInstance = GetModuleHandleW(nullptr);
    window_class.lpszClassName = L"namer_timer_probe";
    RegisterClassW(&window_class);
    HWND window =
        CreateWindowW(L"namer_timer_probe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, window_class.hInstance, nullptr);
    ASSERT_NE(window, nullptr);
    // A 50 ms timer: over a wait of at least 1500 ms, 5 or more ticks come only if messages keep
    // being dispatched meanwhile.
    SetTimer(window, 1, 50, nullptr);
    timer_ticks = 0;

    const DWORD start = GetTickCount();
    const Bytes reply = web_access_within(WebRequest{server.base() + "/never", 0, ""}, 1500);
    const DWORD elapsed = GetTickCount() - start;
    KillTimer(window, 1);
    DestroyWindow(window);

    EXPECT_EQ(reply, timeout_reply);
    EXPECT_GE(elapsed, 1500u);
    // Up to 3000 ms past the limit is allowed.
    EXPECT_LT(elapsed, 3000u + 1500u);
    EXPECT_GE(timer_ticks, 5) << "the window's timer must keep firing during the wait";
    // The abandoned exchange was cancelled: on Windows its blocked call returns at once; Wine keeps a call that is
    // in progress until the connection moves, so the server lets go here. Either way the worker ends promptly.
    server.release_held();
    const DWORD released = GetTickCount();
    // Polls every 10 ms for up to 5 seconds.
    while (web_workers_running() > 0 && GetTickCount() - released < 5000)
        Sleep(10);
    EXPECT_EQ(web_workers_running(), 0);
}

namespace {

// An exchange whose closing of the request handle takes as long as the test wants, as WinInet under Wine takes
// while it drains the rest of a large body.
class SlowClose : public InternetApi {
public:
    // Handles 1, 2 and 3 stand for session, connection and request; only closing the request
    // handle blocks.
    InternetHandle open(const Text&, std::uint32_t, const Text&, const Text&, std::uint32_t) override { return at(1); }
    InternetHandle connect(InternetHandle, const Text&, int, const Text&, const Text&, std::uint32_t, std::uint32_t,
                           std::uintptr_t) override {
        return at(2);
    }
    InternetHandle open_request(InternetHandle, const Text&, const Text&, const Text&, std::uint32_t) override {
        return at(3);
    }
    // Sending succeeds, reading gives no bytes and no header can be queried.
    bool send_request(InternetHandle, const Text&, const char*, std::uint32_t) override { return true; }
    std::uint32_t read_file(InternetHandle, char*, std::uint32_t) override { return 0; }
    bool query_info(InternetHandle, std::uint32_t, char*, std::uint32_t&) override { return false; }
    void set_cookie(const Text&, const Text&, const Text&) override {}
    void close_handle(InternetHandle handle) override {
        if (handle != at(3))
            return;
        std::unique_lock<std::mutex> lock(mutex_);
        closing_ = true;
        // Bounded, so that a faulty wait shows as a failure instead of a hung test.
        released_.wait_for(lock, std::chrono::seconds(10), [this] { return release_; });
        closing_ = false;
    }

    // Whether a close is blocked at this moment.
    bool closing() {
        std::lock_guard<std::mutex> lock(mutex_);
        return closing_;
    }
    void release() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            release_ = true;
        }
        // Notified after the lock is dropped, so the woken close can take the mutex at once.
        released_.notify_all();
    }

private:
    static InternetHandle at(std::uintptr_t n) { return reinterpret_cast<InternetHandle>(n); }
    std::mutex mutex_;
    std::condition_variable released_;
    bool closing_ = false;
    bool release_ = false;
};

} // namespace

// The worker is still closing its request handle when the limit passes: the call returns at the limit all the same.
TEST(GiveUp, ReturnsAtTheLimitWhileTheWorkerIsInsideASlowClose) {
    SlowClose internet;
    std::unique_ptr<Tasks> tasks = make_win32_tasks();
    PlatformScope scope{Platform{&internet, tasks.get(), nullptr, nullptr}};
    // A 300 ms limit; the close blocks until release, so the call can only return through its
    // limit.
    const Bytes reply = web_access_within(WebRequest{"http://h/p", 0, ""}, 300);
    EXPECT_EQ(reply, timeout_reply);
    EXPECT_TRUE(internet.closing()) << "the call waited for the worker's close";
    // Lets the blocked close finish so the worker can end.
    internet.release();
    const DWORD released = GetTickCount();
    while (web_workers_running() > 0 && GetTickCount() - released < 5000)
        Sleep(10);
    EXPECT_EQ(web_workers_running(), 0);
}
