// The toolkit's subclassing: the order of the procedures, handing on, removal, and the window's own procedure.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/win32/toolkit.h"

namespace namer {
namespace {

// A private message that only the test procedures note, so other messages sent to the window never
// reach `heard`.
constexpr UINT probe_message = WM_APP + 40;
// The log every procedure writes to. It is a global because window procedures cannot capture, and
// SetUp clears it for each test.
std::vector<std::string> heard;

// The window class's own procedure, the end of every chain. It notes the probe and leaves every
// message to DefWindowProcW.
LRESULT CALLBACK own_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == probe_message)
        heard.push_back("own");
    return DefWindowProcW(hwnd, message, wparam, lparam);
}

// Notes its data and hands on; the one with data 2 removes itself when it hears the probe.
LRESULT CALLBACK noting_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR data) {
    // Every message, the probe included, is handed on with next_subclass. This holds even after
    // the procedure has just removed itself, so the rest of the chain still sees the probe.
    if (message == probe_message) {
        heard.push_back("proc " + std::to_string(data));
        if (data == 2)
            remove_subclass(hwnd, noting_proc, id);
    }
    return next_subclass(hwnd, message, wparam, lparam);
}

class Subclass : public ::testing::Test {
protected:
    void SetUp() override {
        // RegisterClassW's result is not checked; a class already registered by an earlier test
        // under this name is reused. The window is message-only, so it is never shown or drawn.
        WNDCLASSW window_class{};
        window_class.lpfnWndProc = own_proc;
        window_class.hInstance = GetModuleHandleW(nullptr);
        window_class.lpszClassName = L"namer_subclass_probe";
        RegisterClassW(&window_class);
        hwnd = CreateWindowW(L"namer_subclass_probe", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        heard.clear();
    }
    void TearDown() override { DestroyWindow(hwnd); }
    HWND hwnd = nullptr;
};

TEST_F(Subclass, TheNewestRunsFirstAndEachHandsOnToTheWindowsOwn) {
    // Both subclasses use the same procedure with id and data equal: 1 is added first, 3 second.
    // The newest, 3, hears the probe first, then 1, then the window's own procedure.
    ASSERT_TRUE(add_subclass(hwnd, noting_proc, 1, 1));
    ASSERT_TRUE(add_subclass(hwnd, noting_proc, 3, 3));
    SendMessageW(hwnd, probe_message, 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"proc 3", "proc 1", "own"}));
}

TEST_F(Subclass, ARemovedProcedureIsSkippedAndTheLastGivesTheWindowItsOwnBack) {
    // The window procedure is read before any subclass is added, so the end of the test can tell
    // whether the last removal put it back.
    const LONG_PTR own = GetWindowLongPtrW(hwnd, GWLP_WNDPROC);
    ASSERT_TRUE(add_subclass(hwnd, noting_proc, 1, 1));
    ASSERT_TRUE(add_subclass(hwnd, noting_proc, 2, 2)); // removes itself while it handles the probe
    // On the first probe, procedure 2 removes itself but still hands on to 1 and own. The second
    // probe skips 2. Removing 1, the last one, restores the original window procedure, after which
    // only own hears the probe.
    SendMessageW(hwnd, probe_message, 0, 0);
    SendMessageW(hwnd, probe_message, 0, 0);
    EXPECT_EQ(heard, (std::vector<std::string>{"proc 2", "proc 1", "own", "proc 1", "own"}));
    remove_subclass(hwnd, noting_proc, 1);
    EXPECT_EQ(GetWindowLongPtrW(hwnd, GWLP_WNDPROC), own);
    heard.clear();
    SendMessageW(hwnd, probe_message, 0, 0);
    EXPECT_EQ(heard, std::vector<std::string>{"own"});
}

} // namespace
} // namespace namer
