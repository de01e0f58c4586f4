/*
 * Runs the whole program on real Windows. It uses WinINet for the internet, win32 tasks, and the
 * win32 toolkit bound to the program's handlers, talking to a LoopbackServer on the port of
 * service_base. Each test posts clicks, keys or double-clicks and pumps messages. It then checks
 * which windows are visible, what requests the server received, and what the list and text box
 * show. Escape steps back from the meaning window to the result window, and from there to the main
 * window, keeping the selected tab page. On the main window a death test expects the process to
 * end with exit code 0.
 */
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include "app/program.h"
#include "base/gbk.h"
#include "loopback_server.h"
#include "platform/platform.h"
#include "platform/win32/backends.h"
#include "query/service_address.h"
#include "state/program_state.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"
#include "web/url_parts.h"
#include "win32_test_support.h"

using namespace namer;
using namer::test::LoopbackServer;
using namer::test::ReceivedRequest;
using namer::test::Response;

namespace {

using W = WindowId;
const ControlName tabs = "选择夹1";
const ControlName list = "超级列表框1";

// A naming service on the built-in address: two names for every list, an explanation for a named lookup and an
// empty body for a lookup without a name.
Response naming_service(const ReceivedRequest& request) {
    // An empty name leaves nothing after "name=", so the request line has a space right there.
    // This check must come before the general showMeaning match, which would also accept it. Every
    // other request gets the two-name list.
    const std::string line = request.request_line();
    if (line.find("/showMeaning.php?name= ") != std::string::npos)
        return {LoopbackServer::reply("")};
    if (line.find("/showMeaning.php") != std::string::npos)
        return {LoopbackServer::reply("<p id=\"m1\">" + gbk_from_utf8("张三") + "<br />zhang san</p>")};
    return {LoopbackServer::reply("<ul><li><a href=\"1\" target=\"_blank\">" + gbk_from_utf8("张三") +
                                  "</a></li><li><a href=\"2\" target=\"_blank\">" + gbk_from_utf8("李四") +
                                  "</a></li></ul>")};
}

// The program as start_program builds it, minus the message loop: the test dispatches instead.
struct RunningProgram {
    // Members are built in declaration order. The scope comes last because it points at the four
    // backends above it, and it is destroyed first.
    std::unique_ptr<InternetApi> internet = make_wininet_api();
    std::unique_ptr<Tasks> tasks = make_win32_tasks();
    RecordingShell shell;
    Win32WindowServices toolkit{program_handlers()};
    PlatformScope scope{Platform{internet.get(), tasks.get(), &toolkit, &shell}};

    // State is released first so that nothing left by an earlier test in this process carries
    // over. Messages are then pumped so the main window is shown before any test looks at it.
    RunningProgram() {
        release_program_state();
        create_state_objects();
        toolkit.set_exit_routine(release_program_state);
        toolkit.open_window(W::MainWindow);
        pump_messages();
    }

    HWND control(W window, const ControlName& name) { return toolkit.control_handle(window, name); }
    // Posts a click at the centre of the control and pumps, so the handler, including any request
    // it sends, has run before this returns. On a missing control, the assertion fails and the
    // click is skipped.
    void click(W window, const ControlName& button) {
        HWND hwnd = control(window, button);
        ASSERT_NE(hwnd, nullptr) << button;
        RECT r;
        GetClientRect(hwnd, &r);
        post_click(hwnd, {r.right / 2, r.bottom / 2});
        pump_messages();
    }
    // Sets the text directly with no message pumping; the program reads it when a button handler
    // runs.
    void type(W window, const ControlName& edit, const std::string& utf8) {
        SetWindowTextW(control(window, edit), wide_from_utf8(utf8).c_str());
    }
    void press_escape(W window) {
        // The key goes to the focused window, or to the window itself when nothing has focus.
        post_key(GetFocus() ? GetFocus() : toolkit.window_handle(window), VK_ESCAPE);
        pump_messages();
    }
    // Pumps first so that pending opens and closes take effect. A window counts only if it is both
    // open and visible.
    std::vector<W> open_windows() {
        pump_messages();
        std::vector<W> open;
        for (W id : {W::MainWindow, W::ResultWindow, W::MeaningWindow})
            if (toolkit.is_open(id) && IsWindowVisible(toolkit.window_handle(id)))
                open.push_back(id);
        return open;
    }
    int main_page() { return static_cast<int>(SendMessageW(control(W::MainWindow, tabs), TCM_GETCURSEL, 0, 0)); }
    int rows() { return static_cast<int>(SendMessageW(control(W::ResultWindow, list), LVM_GETITEMCOUNT, 0, 0)); }
};

} // namespace

TEST(ProgramOnWindows, QueryLookupAndTheWayBack) {
    LoopbackServer service(naming_service, port_from_url(service_base));
    RunningProgram program;
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MainWindow});

    // Page 2 is selected before typing, because the surname box and the button belong to that
    // page.
    program.toolkit.set_current_page(W::MainWindow, tabs, 2);
    program.type(W::MainWindow, "编辑框_姓氏3", "张");
    program.click(W::MainWindow, "按钮_五行起名");
    ASSERT_EQ(service.requests().size(), 1u);
    EXPECT_EQ(service.requests()[0].body, "xing=%D5%C5&gender=male&num=1&wuxing=1");
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::ResultWindow});
    EXPECT_EQ(program.rows(), 2);
    EXPECT_EQ(program.toolkit.cell_text(W::ResultWindow, list, 1, 1), gbk_from_utf8("李四"));
    EXPECT_EQ(program.toolkit.cell_text(W::ResultWindow, list, 1, 2), "li si ");

    program.press_escape(W::ResultWindow);
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(program.main_page(), 2);
    // Coming back clears the surname but keeps the tab page.
    EXPECT_EQ(program.toolkit.edit_text(W::MainWindow, "编辑框_姓氏3"), "");

    // The second query is sent with an empty surname and still opens the result window, since the
    // service answers every list request the same way.
    program.click(W::MainWindow, "按钮_五行起名");
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::ResultWindow});
    HWND names = program.control(W::ResultWindow, list);
    // Double-clicking row 0 looks up that name with a GET. The expected request line carries the
    // name as raw bytes, unlike the percent-escaped POST body checked earlier.
    post_double_click(names, list_point(names, 0));
    pump_messages();
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MeaningWindow});
    EXPECT_EQ(service.requests().back().request_line(), "GET /showMeaning.php?name=\xD5\xC5\xC8\xFD HTTP/1.1");
    EXPECT_EQ(program.toolkit.edit_text(W::MeaningWindow, "编辑框_显示"),
              gbk_from_utf8("张三") + "\r\nzhang san---------------------------------------------\r\n");

    // The request count is taken before Escape so the check after it can show the result window
    // was rebuilt without a new request.
    const std::size_t requests = service.requests().size();
    program.press_escape(W::MeaningWindow);
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::ResultWindow});
    EXPECT_EQ(program.rows(), 2);
    EXPECT_EQ(service.requests().size(), requests); // rebuilt from the stored page

    program.press_escape(W::ResultWindow);
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(program.main_page(), 2);
}

namespace {
// Returns an empty string when the clipboard cannot be opened or holds no Unicode text. The text
// is copied before the memory is unlocked.
std::wstring clipboard_text() {
    std::wstring text;
    if (!OpenClipboard(nullptr))
        return text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
            text = chars;
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}
} // namespace

TEST(ProgramOnWindows, CtrlCInTheListCopiesTheSelectedName) {
    LoopbackServer service(naming_service, port_from_url(service_base));
    RunningProgram program;
    program.click(W::MainWindow, "按钮_免费起名");
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::ResultWindow});
    HWND names = program.control(W::ResultWindow, list);
    // The clipboard is seeded so that an unchanged value proves nothing was copied.
    put_on_clipboard(nullptr, L"before");
    SetFocus(names);
    {
        // Ctrl is held while the posted 'C' is handled and released when the block ends.
        KeysDown ctrl({VK_CONTROL});
        post_key(names, 'C');
        pump_messages();
    }
    EXPECT_EQ(clipboard_text(), L"before") << "no row selected: nothing copied";
    post_click(names, list_point(names, 1));
    pump_messages();
    {
        KeysDown ctrl({VK_CONTROL});
        post_key(names, 'C');
        pump_messages();
    }
    EXPECT_EQ(clipboard_text(), L"李四");
    EXPECT_EQ(program.open_windows(), std::vector<W>{W::ResultWindow}) << "copying sends no request";
    // The only request is the one that filled the list.
    EXPECT_EQ(service.requests().size(), 1u);
}

TEST(ProgramOnWindows, AnEmptyExplanationReturnsToTheMainWindow) {
    LoopbackServer service(naming_service, port_from_url(service_base));
    RunningProgram program;
    // Page 5 is selected; with no name given, the lookup gets an empty body from the service, yet
    // the meaning window still opens with an empty box.
    program.toolkit.set_current_page(W::MainWindow, tabs, 5);
    program.click(W::MainWindow, "按钮_查看解释");
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MeaningWindow});
    EXPECT_EQ(program.toolkit.edit_text(W::MeaningWindow, "编辑框_显示"), "");
    program.press_escape(W::MeaningWindow);
    ASSERT_EQ(program.open_windows(), std::vector<W>{W::MainWindow});
    EXPECT_EQ(program.main_page(), 5);
}

namespace {
// Runs in the death-test child. If Escape does not end the process, the line on stderr and the
// normal return both fail the expectation.
void escape_on_the_main_window() {
    RunningProgram program;
    program.press_escape(W::MainWindow);
    std::fputs("still running\n", stderr);
}
} // namespace

TEST(ProgramOnWindowsDeathTest, EscOnTheMainWindowEndsWithExitCodeZero) {
    // The "threadsafe" style has the child run the test binary again up to this test, instead of
    // carrying on from a copy of the current process.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // "^$" demands that stderr stays empty.
    EXPECT_EXIT(escape_on_the_main_window(), ::testing::ExitedWithCode(0), "^$");
}
