// The result list and the explanation box filled by the program's handlers on the real toolkit: every row of a
// page of any length, numbered; a text of megabytes; the windows answer while a long page is taken apart.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

#include "app/program.h"
#include "base/gbk.h"
#include "platform/platform.h"
#include "present/fill_meaning_text.h"
#include "present/fill_result_list.h"
#include "state/program_state.h"
#include "toolkit/win32/window_services_win32.h"
#include "ui/control_names.h"
#include "ui/handler_names.h"
#include "web/http_exchange.h"
#include "win32_test_support.h"

using namespace namer;

namespace {

const ControlName list = control_names::result_list;
const ControlName box = control_names::meaning_box;

// A name-list page of `names` entries: 张 followed by the entry's number.
Text name_list_page(int names) {
    Text page = "<html><body><ul>\r\n";
    for (int i = 1; i <= names; ++i)
        page += "<li><a href=\"m\" target=\"_blank\">" + gbk_from_utf8("张") + std::to_string(i) + "</a></li>\r\n";
    return page + "</ul></body></html>";
}

// A window of this thread that notes whether the fill was running when a message sent to it was answered.
class Probe {
public:
    Probe() {
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = proc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"namer_fill_probe";
        RegisterClassW(&window_class);
        hwnd_ = CreateWindowW(L"namer_fill_probe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    }
    ~Probe() { DestroyWindow(hwnd_); }
    Probe(const Probe&) = delete;
    Probe& operator=(const Probe&) = delete;

    HWND hwnd() const { return hwnd_; }
    static std::atomic<bool> filling;
    static std::atomic<bool> answered_while_filling;

private:
    static LRESULT CALLBACK proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        if (message == WM_APP && filling)
            answered_while_filling = true;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    HWND hwnd_ = nullptr;
};
std::atomic<bool> Probe::filling{false};
std::atomic<bool> Probe::answered_while_filling{false};

// Another thread that keeps asking the probe until it is told to stop, as a program reading the windows does.
class Asker {
public:
    explicit Asker(HWND probe)
        : thread_([this, probe] {
              while (!stop_) {
                  DWORD_PTR answer = 0;
                  SendMessageTimeoutW(probe, WM_APP, 0, 0, SMTO_NORMAL, 100, &answer);
              }
          }) {}
    ~Asker() {
        stop_ = true;
        thread_.join();
    }
    Asker(const Asker&) = delete;
    Asker& operator=(const Asker&) = delete;

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// The program's two fills, the result list's noting when it runs.
HandlerTable fill_handlers() {
    HandlerTable handlers;
    handlers.bind(handler_names::fill_result_list, [] {
        Probe::filling = true;
        fill_result_list();
        Probe::filling = false;
    });
    handlers.bind(handler_names::fill_meaning_text, fill_meaning_text);
    return handlers;
}

class Fill : public ::testing::Test {
protected:
    Fill() {
        release_program_state();
        create_state_objects();
    }
    ~Fill() override { release_program_state(); }

    std::wstring cell(HWND list_view, int row, int column) {
        wchar_t text[64] = {};
        LVITEMW item{};
        item.iSubItem = column;
        item.pszText = text;
        item.cchTextMax = 64;
        const auto length = SendMessageW(list_view, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
        return std::wstring(text, static_cast<std::size_t>(length));
    }

    Win32WindowServices toolkit{fill_handlers()};
    PlatformScope scope{Platform{nullptr, nullptr, &toolkit, nullptr}};
};

} // namespace

TEST_F(Fill, EveryRowIsThereNumberedWithItsNameAndPinyin) {
    program_state().result_page = name_list_page(200);
    toolkit.open_window(WindowId::ResultWindow);
    HWND list_view = toolkit.control_handle(WindowId::ResultWindow, list);
    ASSERT_EQ(SendMessageW(list_view, LVM_GETITEMCOUNT, 0, 0), 200);
    for (int row = 0; row < 200; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(list_view, row, 0), std::to_wstring(row + 1));
        EXPECT_EQ(cell(list_view, row, 1), L"张" + std::to_wstring(row + 1));
        EXPECT_EQ(cell(list_view, row, 2), L"zhang " + std::to_wstring(row + 1));
    }
    EXPECT_EQ(cell(list_view, 200, 0), L"") << "no row past the last";
}

// A page as long as a reply can be: every row arrives, and a program asking the windows meanwhile is answered
// while the page is taken apart.
TEST_F(Fill, APageOfTheLargestReplyFillsWholeAndTheWindowsAnswerMeanwhile) {
    const Text entry = "<li><a target=\"_blank\">" + gbk_from_utf8("张三") + "</a></li>";
    Text page = "<ul>";
    page.reserve(reply_body_limit);
    while (page.size() + entry.size() + 5 <= reply_body_limit)
        page += entry;
    page += "</ul>";
    const int entries = static_cast<int>((page.size() - 9) / entry.size());
    program_state().result_page = page;

    Probe probe;
    Probe::answered_while_filling = false;
    {
        Asker asker(probe.hwnd());
        toolkit.open_window(WindowId::ResultWindow);
    }
    EXPECT_TRUE(Probe::answered_while_filling);

    HWND list_view = toolkit.control_handle(WindowId::ResultWindow, list);
    ASSERT_EQ(SendMessageW(list_view, LVM_GETITEMCOUNT, 0, 0), entries);
    for (int row = 0; row < entries; row += 997) {
        SCOPED_TRACE(row);
        ASSERT_EQ(cell(list_view, row, 0), std::to_wstring(row + 1));
        ASSERT_EQ(cell(list_view, row, 1), L"张三");
    }
    EXPECT_EQ(cell(list_view, entries - 1, 0), std::to_wstring(entries));
    EXPECT_EQ(cell(list_view, entries - 1, 2), L"zhang san ");
}

// Megabytes of explanation go into the box a few lines at a time after the window is shown, in their order.
TEST_F(Fill, AnExplanationOfMegabytesArrivesWhole) {
    Text paragraphs;
    Text expected;
    const Text separator = Text(45, '-') + "\r\n";
    for (int i = 0; paragraphs.size() < 1024 * 1024; ++i) {
        // Chinese lines take the box longest to lay out; some of them are enough to see them arrive.
        const Text line = "line " + std::to_string(i) + " of the explanation" +
                          (i % 50 == 0 ? gbk_from_utf8("，吕雨婷 lǚ yǔ tíng") : Text());
        paragraphs += "<p id=\"m1\">" + line + "<br />" + line + "</p>\r\n";
        expected += line + "\r\n" + line + separator;
    }
    program_state().meaning_page_list = paragraphs;
    toolkit.open_window(WindowId::MeaningWindow);
    HWND edit = toolkit.control_handle(WindowId::MeaningWindow, box);
    EXPECT_LT(static_cast<std::size_t>(GetWindowTextLengthW(edit)), wide_from_utf8(utf8_from_gbk(expected)).size())
        << "the window was shown with the start of the text, the rest follows";
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
        DispatchMessageW(&message);
    EXPECT_EQ(static_cast<std::size_t>(GetWindowTextLengthW(edit)), wide_from_utf8(utf8_from_gbk(expected)).size());
    EXPECT_EQ(SendMessageW(edit, EM_GETFIRSTVISIBLELINE, 0, 0), 0) << "the reader still starts at the name";
    EXPECT_TRUE(toolkit.edit_text(WindowId::MeaningWindow, box) == expected) << "the text differs from the page's";
}
