// The dialog keys of the program's windows, as posted key messages dispatched the way the message loop does.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <vector>

#include "base/gbk.h"
#include "toolkit/win32/window_services_win32.h"
#include "ui/control_names.h"
#include "ui/handler_names.h"
#include "win32_test_support.h"

namespace namer {
namespace {

// The main window's tab control, used to read and set the current page.
const ControlName tab = control_names::main_tab;

// The fixture binds three handlers that each record their own name in `calls`. A test can then
// check that a key ran exactly the expected handler, or none. The toolkit is built after the
// bindings because it takes the handler table when it is constructed.
class Keys : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name :
             {handler_names::query_free_naming, handler_names::end_on_main_close, handler_names::back_from_meaning})
            handlers.bind(name, [this, name] { calls.push_back(name); });
        toolkit = std::make_unique<Win32WindowServices>(handlers);
    }

    HWND control(WindowId window, const ControlName& name) { return toolkit->control_handle(window, name); }

    // The key is posted, with the repeat flag when asked, and then pumped. It is therefore
    // dispatched the way the message loop would dispatch it before the test checks anything.
    void press(HWND target, UINT key, bool repeat = false) {
        post_key(target, key, repeat);
        pump_messages();
    }
    // The key goes to whichever window has the focus at the moment of the call, so each press sees
    // where the previous one moved the focus.
    void press_in_focus(UINT key) { press(GetFocus(), key); }

    // The name of the control that has the focus, empty when none of the window's has it.
    ControlName focused(WindowId window) {
        HWND focus = GetFocus();
        // Each defined control's handle is compared with the focus window. A focus outside the
        // window's defined controls gives an empty name.
        for (const ControlDefinition& c : window_definition(window).controls)
            if (control(window, c.name) == focus)
                return c.name;
        return ControlName();
    }

    HandlerTable handlers;
    std::vector<std::string> calls;
    std::unique_ptr<Win32WindowServices> toolkit;
};

TEST_F(Keys, TabVisitsTheShownControlsInDefinitionOrderRoundTheWindow) {
    toolkit->open_window(WindowId::MainWindow);
    ASSERT_EQ(focused(WindowId::MainWindow), "编辑框_姓氏1") << "the first control of the page has the focus";
    // Starting from the first surname box, eight Tabs visit the seven other shown controls of the
    // first page, and the eighth comes back to the start. Shift+Tab from there goes back to the
    // button, the last control in the order.
    const std::vector<ControlName> order = {"单选框_男1",    "单选框_女1",    "单选框_二字名1", "单选框_三字名1",
                                            "单选框_100条1", "单选框_200条1", "按钮_免费起名",  "编辑框_姓氏1"};
    for (const ControlName& expected : order) {
        press_in_focus(VK_TAB);
        EXPECT_EQ(focused(WindowId::MainWindow), expected);
    }
    {
        // KeysDown holds its keys down only inside this block, so Shift is up again before the
        // next check.
        KeysDown shift({VK_SHIFT});
        press_in_focus(VK_TAB);
    }
    EXPECT_EQ(focused(WindowId::MainWindow), "按钮_免费起名");
    EXPECT_TRUE(calls.empty());
}

TEST_F(Keys, CtrlTabTurnsThePagesAndTheFocusFollows) {
    toolkit->open_window(WindowId::MainWindow);
    HWND tab_control = control(WindowId::MainWindow, tab);
    {
        KeysDown ctrl({VK_CONTROL});
        press_in_focus(VK_TAB);
    }
    // Ctrl+Tab moves from page 0 to page 1. The two Ctrl+Shift+Tabs then go back from 1 to 0 and
    // round to 5. Each time, the focus lands on the new page's first control.
    EXPECT_EQ(SendMessageW(tab_control, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(focused(WindowId::MainWindow), "编辑框_姓氏2");
    {
        KeysDown ctrl_shift({VK_CONTROL, VK_SHIFT});
        press_in_focus(VK_TAB);
        press_in_focus(VK_TAB);
    }
    EXPECT_EQ(SendMessageW(tab_control, TCM_GETCURSEL, 0, 0), 5);
    EXPECT_EQ(focused(WindowId::MainWindow), "编辑框_姓名");
    EXPECT_TRUE(calls.empty());
}

TEST_F(Keys, ArrowKeysMoveAndCheckWithinAnOptionGroup) {
    toolkit->open_window(WindowId::MainWindow);
    SetFocus(control(WindowId::MainWindow, "单选框_男1"));
    // Right moves to the second option of the gender group and checks it. Down from there wraps
    // round to the first option, so an arrow key never leaves the group.
    press_in_focus(VK_RIGHT);
    EXPECT_EQ(focused(WindowId::MainWindow), "单选框_女1");
    EXPECT_TRUE(toolkit->is_checked(WindowId::MainWindow, "单选框_女1"));
    EXPECT_FALSE(toolkit->is_checked(WindowId::MainWindow, "单选框_男1"));
    press_in_focus(VK_DOWN); // round the group
    EXPECT_EQ(focused(WindowId::MainWindow), "单选框_男1");
    EXPECT_TRUE(toolkit->is_checked(WindowId::MainWindow, "单选框_男1"));
    EXPECT_TRUE(toolkit->is_checked(WindowId::MainWindow, "单选框_二字名1")) << "other groups stay as they were";
}

TEST_F(Keys, EnterPressesAFocusedButtonAndDoesNothingInASurnameBox) {
    toolkit->open_window(WindowId::MainWindow);
    HWND surname = control(WindowId::MainWindow, "编辑框_姓氏1");
    SetFocus(surname);
    // The 'A' is posted before the Enter, so the box holds "A" when Enter arrives. Enter must
    // neither clear the box nor run a handler. On the button, Enter runs query_free_naming exactly
    // once.
    PostMessageW(surname, WM_CHAR, L'A', 1);
    press(surname, VK_RETURN);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(toolkit->edit_text(WindowId::MainWindow, "编辑框_姓氏1"), "A");
    SetFocus(control(WindowId::MainWindow, "按钮_免费起名"));
    press_in_focus(VK_RETURN);
    EXPECT_EQ(calls, std::vector<std::string>{handler_names::query_free_naming});
}

TEST_F(Keys, EnterInTheExplanationBoxBreaksTheLine) {
    toolkit->open_window(WindowId::MeaningWindow);
    HWND box = control(WindowId::MeaningWindow, control_names::meaning_box);
    ASSERT_EQ(focused(WindowId::MeaningWindow), control_names::meaning_box);
    // The characters are posted as UTF-16 code units, but edit_text gives GBK, so the expected
    // text is built with gbk_from_utf8. Enter puts CR LF between the two characters and keeps the
    // window open.
    PostMessageW(box, WM_CHAR, 0x7532 /* 甲 */, 1);
    press(box, VK_RETURN);
    PostMessageW(box, WM_CHAR, 0x4E59 /* 乙 */, 1);
    pump_messages();
    EXPECT_EQ(toolkit->edit_text(WindowId::MeaningWindow, control_names::meaning_box), gbk_from_utf8("甲\r\n乙"));
    EXPECT_TRUE(toolkit->is_open(WindowId::MeaningWindow));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Keys, AHeldEscapeClosesOneWindowOnly) {
    toolkit->open_window(WindowId::MeaningWindow);
    HWND box = control(WindowId::MeaningWindow, control_names::meaning_box);
    // An Escape flagged as a repeat must not close the window. Only the fresh press closes it, and
    // back_from_meaning runs once.
    press(box, VK_ESCAPE, true); // the repeat of a press that closed the window before
    EXPECT_TRUE(toolkit->is_open(WindowId::MeaningWindow));
    press(box, VK_ESCAPE);
    EXPECT_FALSE(toolkit->is_open(WindowId::MeaningWindow));
    EXPECT_EQ(calls, std::vector<std::string>{handler_names::back_from_meaning});
}

TEST_F(Keys, TheFocusLeavesControlsThatAPageChangeHides) {
    toolkit->open_window(WindowId::MainWindow);
    ASSERT_EQ(focused(WindowId::MainWindow), "编辑框_姓氏1");
    // Switching to page 2 hides the first page's controls. The focus moves to page 2's first
    // control rather than staying on a hidden one.
    toolkit->set_current_page(WindowId::MainWindow, tab, 2);
    EXPECT_EQ(focused(WindowId::MainWindow), "编辑框_姓氏3");
}

TEST_F(Keys, TheFocusComesBackWhenTheWindowIsActivatedAgain) {
    toolkit->open_window(WindowId::MainWindow);
    SetFocus(control(WindowId::MainWindow, "单选框_女1"));
    toolkit->open_window(WindowId::ResultWindow);
    // The result window must really be in the foreground, otherwise the check below would not be
    // testing a reactivation.
    ASSERT_EQ(GetForegroundWindow(), toolkit->window_handle(WindowId::ResultWindow));
    toolkit->open_window(WindowId::MainWindow); // only activates it
    pump_messages();
    EXPECT_EQ(focused(WindowId::MainWindow), "单选框_女1");
}

} // namespace
} // namespace namer
