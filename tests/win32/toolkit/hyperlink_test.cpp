// The credit hyperlink: what pressing it opens, and its colours.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/platform.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"
#include "win32_test_support.h"

namespace namer {
namespace {

// The three text colours the link is checked against: before any press, while the pointer is over
// it, and after a press that opened something. Each test reads a colour twice, once from
// hyperlink_text_colour and once in the captured pixels, so a colour that is stored but never
// painted fails too.
constexpr COLORREF normal = RGB(0, 0, 255), hover = RGB(49, 106, 197), followed = RGB(128, 0, 0);

// Copies the program's window definitions and points every control named "BYTamsel", in any
// window, at the given target with a fixed caption. A test can then choose the link's kind and
// addresses without touching the shared definitions.
std::vector<WindowDefinition> with_link(const LinkTarget& target) {
    std::vector<WindowDefinition> definitions = window_definitions();
    for (WindowDefinition& w : definitions)
        for (ControlDefinition& c : w.controls)
            if (c.name == "BYTamsel") {
                c.link = target;
                c.caption = "www.tamsel.example";
            }
    return definitions;
}

TEST(Hyperlink, PressingOpensItsTargetAndOnlyThenTakesTheFollowedColour) {
    // A Web link opens its web address as given, and an Email link opens its email address with
    // "mailto:" in front. When the kind's own address is empty, nothing is opened, even though the
    // other address is set.
    const struct {
        LinkTarget target;
        std::vector<Text> opened;
    } cases[] = {
        {{LinkKind::Web, "http://www.tamsel.example/", ""}, {"http://www.tamsel.example/"}},
        {{LinkKind::Web, "", "me@tamsel.example"}, {}},
        {{LinkKind::Email, "http://www.tamsel.example/", ""}, {}},
        {{LinkKind::Email, "", "me@tamsel.example"}, {"mailto:me@tamsel.example"}},
    };
    for (const auto& c : cases) {
        // Both addresses go in the trace because in each case one of them is empty.
        SCOPED_TRACE(c.target.web_address + " " + c.target.email_address);
        // The recording shell is installed for this iteration's scope, so what the link opens is
        // collected in shell.opened instead of being launched. A fresh shell and toolkit per case
        // keep each expected list independent.
        RecordingShell shell;
        Platform installed;
        installed.shell = &shell;
        PlatformScope scope(installed);
        Win32WindowServices toolkit(HandlerTable(), with_link(c.target));
        toolkit.open_window(WindowId::MainWindow);
        HWND link = toolkit.control_handle(WindowId::MainWindow, "BYTamsel");
        EXPECT_EQ(hyperlink_text_colour(link), normal);
        EXPECT_TRUE(capture(link).contains(normal));

        // A down and an up at the same point inside the link make one press. They are posted, then
        // dispatched by pump_messages, so they go through the same path as real input.
        PostMessageW(link, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
        PostMessageW(link, WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
        pump_messages();
        EXPECT_EQ(shell.opened, c.opened);
        // The link takes the followed colour only when the press opened something. A case that
        // opens nothing must leave the link in the normal colour.
        const COLORREF after = c.opened.empty() ? normal : followed;
        EXPECT_EQ(hyperlink_text_colour(link), after);
        EXPECT_TRUE(capture(link).contains(after));
    }
}

TEST(Hyperlink, TakesTheHoverColourWhileThePointerIsOverIt) {
    Win32WindowServices toolkit(HandlerTable(), with_link({LinkKind::Web, "http://www.tamsel.example/", ""}));
    toolkit.open_window(WindowId::MainWindow);
    HWND link = toolkit.control_handle(WindowId::MainWindow, "BYTamsel");
    // WM_MOUSEMOVE and WM_MOUSELEAVE are posted straight to the link, so the test never moves the
    // real pointer.
    PostMessageW(link, WM_MOUSEMOVE, 0, MAKELPARAM(5, 5));
    pump_messages();
    EXPECT_EQ(hyperlink_text_colour(link), hover);
    EXPECT_TRUE(capture(link).contains(hover));
    PostMessageW(link, WM_MOUSELEAVE, 0, 0);
    pump_messages();
    EXPECT_EQ(hyperlink_text_colour(link), normal);
}

TEST(Hyperlink, PressingTheFrameAroundItRunsNothing) {
    RecordingShell shell;
    Platform installed;
    installed.shell = &shell;
    PlatformScope scope(installed);
    int handlers_run = 0;
    HandlerTable handlers;
    // A counting handler is bound to every handler the main window's bindings name, so any event
    // that either click raises shows up in handlers_run.
    for (const EventBinding& b : window_definition(WindowId::MainWindow).bindings)
        handlers.bind(b.handler, [&] { ++handlers_run; });
    Win32WindowServices toolkit(handlers, with_link({LinkKind::Web, "http://www.tamsel.example/", ""}));
    toolkit.open_window(WindowId::MainWindow);
    // The count is reset after open_window so that only the clicks below are counted.
    handlers_run = 0;
    HWND frame = toolkit.control_handle(WindowId::MainWindow, "分组框2");
    post_click(frame, {3, 100});
    // This click is in the main window's own coordinates and lands on the frame's edge. The click
    // above is in the frame's coordinates.
    post_click(toolkit.window_handle(WindowId::MainWindow), {9, 150}); // on the frame's left edge
    pump_messages();
    EXPECT_EQ(handlers_run, 0);
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(toolkit.is_open(WindowId::MainWindow));
}

} // namespace
} // namespace namer
