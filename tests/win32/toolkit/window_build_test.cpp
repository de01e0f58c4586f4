// Each window as built on Win32 against its definition: the control tree, positions, the style bits that carry
// the settings of each kind of control, captions, fonts and the window's own settings.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/gbk.h"
#include "platform/win32/wide.h"
#include "toolkit/win32/gdi.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"
#include "ui/control_names.h"
#include "win32_test_support.h"

namespace namer {
namespace {

// One expected look per kind of control: style_of picks the entry, and the build test requires all
// bits of style and ex_style set and none of not_style and not_ex_style.
struct KindStyle {
    ControlKind kind;
    bool multi_line;
    const wchar_t* class_name;
    // Compared for equality after masking with SS_TYPEMASK when the class is Static, otherwise
    // BS_TYPEMASK, because these bits are an enumerated type rather than independent flags.
    int type;        // BS_TYPEMASK or SS_TYPEMASK part, -1: not looked at
    DWORD style;     // bits that must be set
    DWORD not_style; // bits that must be clear
    DWORD ex_style;
    DWORD not_ex_style;
};

// Input-mode bits neither edit variant may carry: every edit box takes any characters, as typed,
// visibly and writable.
const DWORD edit_input_modes = ES_READONLY | ES_PASSWORD | ES_UPPERCASE | ES_LOWERCASE | ES_NUMBER;
// Only EditBox has two entries, told apart by multi_line; every other kind is listed with
// multi_line false, so a multi-line control of another kind finds no entry.
const KindStyle kind_styles[] = {
    {ControlKind::EditBox, false, L"Edit", -1, WS_TABSTOP | ES_AUTOHSCROLL,
     ES_MULTILINE | ES_NOHIDESEL | ES_CENTER | ES_RIGHT | WS_VSCROLL | WS_HSCROLL | edit_input_modes, WS_EX_CLIENTEDGE,
     0},
    {ControlKind::EditBox, true, L"Edit", -1,
     WS_TABSTOP | ES_MULTILINE | ES_WANTRETURN | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
     ES_NOHIDESEL | ES_CENTER | ES_RIGHT | edit_input_modes, WS_EX_CLIENTEDGE, 0},
    // The system keeps WS_TABSTOP on the checked option button only; the toolkit's Tab visits every one.
    {ControlKind::OptionButton, false, L"Button", BS_RADIOBUTTON, BS_LEFT | BS_VCENTER,
     BS_LEFTTEXT | BS_PUSHLIKE | BS_RIGHT, 0, 0},
    {ControlKind::PushButton, false, L"Button", BS_PUSHBUTTON, WS_TABSTOP | BS_CENTER | BS_VCENTER, 0, 0, 0},
    // Labels: left-aligned, wrapping or not by their height (see label_type).
    {ControlKind::Label, false, L"Static", -1, 0, WS_TABSTOP | WS_BORDER | SS_NOTIFY, 0,
     WS_EX_CLIENTEDGE | WS_EX_STATICEDGE},
    {ControlKind::GroupBox, false, L"Button", BS_GROUPBOX, 0, WS_TABSTOP, 0, 0},
    {ControlKind::TabControl, false, L"SysTabControl32", -1, 0,
     WS_TABSTOP | TCS_MULTILINE | TCS_BUTTONS | TCS_VERTICAL | TCS_BOTTOM, 0, 0},
    {ControlKind::Hyperlink, false, L"Static", SS_CENTER, SS_NOTIFY, WS_TABSTOP | WS_BORDER, 0,
     WS_EX_CLIENTEDGE | WS_EX_STATICEDGE},
    {ControlKind::ListView, false, L"SysListView32", -1, WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_OWNERDATA,
     LVS_SHOWSELALWAYS | LVS_SORTASCENDING | LVS_SORTDESCENDING | LVS_EDITLABELS | LVS_NOCOLUMNHEADER |
         LVS_NOSORTHEADER,
     WS_EX_CLIENTEDGE, 0},
};

const KindStyle& style_of(const ControlDefinition& c) {
    // First matching entry wins; a kind and multi_line pair with no entry throws, and the test
    // reports that control by name.
    for (const KindStyle& k : kind_styles)
        if (k.kind == c.kind && k.multi_line == c.multi_line)
            return k;
    throw std::logic_error("no style for " + c.name);
}

// A label tall enough for two lines of the default GUI font wraps its text; a lower one keeps it on one line, clipped
// at the right, rather than cutting off the wrapped part.
DWORD label_type(const ControlDefinition& c, UINT dpi) {
    gdi::WindowDc screen(nullptr);
    // The screen DC with the GUI font of that scale selected, so tmHeight is one line's height at
    // the dpi being checked.
    gdi::Selection font(screen, gui_font(dpi));
    TEXTMETRICW metrics{};
    GetTextMetricsW(screen, &metrics);
    // With a line height of 16, a label scaled to 32 pixels tall gets SS_LEFT and one of 31 gets
    // SS_LEFTNOWORDWRAP.
    return scaled(c.rect.height, dpi) >= 2 * metrics.tmHeight ? SS_LEFT : SS_LEFTNOWORDWRAP;
}

// The position of a control in its parent's client area.
RECT rect_in_parent(HWND control) {
    RECT r;
    GetWindowRect(control, &r);
    // The rectangle is passed as its two corner points; a null source means they are screen
    // coordinates, converted to the parent's client area.
    MapWindowPoints(nullptr, GetParent(control), reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The height of a font, negative for the height of its characters.
LONG font_height(HGDIOBJ font) {
    LOGFONTW logical{};
    // If GetObjectW fails the structure stays zeroed and the height reads 0, which fails the
    // comparison.
    GetObjectW(font, sizeof logical, &logical);
    return logical.lfHeight;
}

// Every control of an open window where its definition puts it at the scale `dpi`, in the font of that scale.
void expect_laid_out_at(const Win32WindowServices& toolkit, const WindowDefinition& w, UINT dpi) {
    HWND window = toolkit.window_handle(w.id);
    for (const ControlDefinition& c : w.controls) {
        SCOPED_TRACE(c.name);
        HWND control = toolkit.control_handle(w.id, c.name);
        ASSERT_NE(control, nullptr);
        const RECT r = rect_in_parent(control);
        // Each control must sit exactly at its definition's rectangle scaled to the dpi, both
        // position and size.
        const ControlRect expected = scaled(c.rect, dpi);
        EXPECT_EQ(r.left, expected.left);
        EXPECT_EQ(r.top, expected.top);
        EXPECT_EQ(r.right - r.left, expected.width);
        EXPECT_EQ(r.bottom - r.top, expected.height);
        // Every control's font is the default GUI font rescaled from the system dpi to this one:
        // with a system dpi of 96, a height of -12 becomes MulDiv(-12, 144, 96) = -18 at 144 dpi.
        EXPECT_EQ(font_height(reinterpret_cast<HGDIOBJ>(SendMessageW(control, WM_GETFONT, 0, 0))),
                  MulDiv(font_height(GetStockObject(DEFAULT_GUI_FONT)), static_cast<int>(dpi),
                         static_cast<int>(system_dpi())));
    }
    // Compared by handle, so this holds only if the window's font is the very object gui_font
    // returns for that dpi.
    EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageW(window, WM_GETFONT, 0, 0)), gui_font(dpi));
}

class WindowBuild : public ::testing::Test {
protected:
    // A fresh toolkit for each test, built on a default HandlerTable.
    Win32WindowServices toolkit{HandlerTable()};
};

TEST_F(WindowBuild, ControlsStandWhereTheirDefinitionsPutThem) {
    for (const WindowDefinition& w : window_definitions()) {
        SCOPED_TRACE(w.settings.caption);
        // Windows are opened one at a time and destroyed before the next is opened.
        toolkit.open_window(w.id);
        HWND window = toolkit.window_handle(w.id);
        ASSERT_NE(window, nullptr);
        for (std::size_t i = 0; i < w.controls.size(); ++i) {
            const ControlDefinition& c = w.controls[i];
            SCOPED_TRACE(c.name);
            // A control with a container is a child of that container's window, any other a child
            // of the top-level window.
            HWND parent = c.container.empty() ? window : toolkit.control_handle(w.id, c.container);
            // Control IDs are 100 plus the index in the definition's list; GetDlgItem searches
            // only direct children, so a control under the wrong parent is not found here.
            HWND control = GetDlgItem(parent, 100 + static_cast<int>(i));
            ASSERT_NE(control, nullptr) << "not a child of its container";
            EXPECT_EQ(control, toolkit.control_handle(w.id, c.name));

            const KindStyle& expected = style_of(c);
            wchar_t class_name[64] = {};
            GetClassNameW(control, class_name, 64);
            // Case-insensitive, as the system's class names are.
            EXPECT_EQ(lstrcmpiW(class_name, expected.class_name), 0);
            const auto style = static_cast<DWORD>(GetWindowLongW(control, GWL_STYLE));
            const auto ex_style = static_cast<DWORD>(GetWindowLongW(control, GWL_EXSTYLE));
            EXPECT_EQ(style & expected.style, expected.style) << std::hex << style;
            EXPECT_EQ(style & expected.not_style, 0u) << std::hex << style;
            EXPECT_EQ(ex_style & expected.ex_style, expected.ex_style) << std::hex << ex_style;
            EXPECT_EQ(ex_style & expected.not_ex_style, 0u) << std::hex << ex_style;
            // No control starts disabled.
            EXPECT_EQ(style & WS_DISABLED, 0u);
            if (c.kind == ControlKind::Label) {
                // Whether a label wraps depends on its height at the window's own dpi.
                EXPECT_EQ(style & SS_TYPEMASK, label_type(c, window_dpi(window)));
            }
            if (expected.type >= 0) {
                const DWORD mask = lstrcmpiW(expected.class_name, L"Static") == 0 ? SS_TYPEMASK : BS_TYPEMASK;
                EXPECT_EQ(style & mask, static_cast<DWORD>(expected.type));
            }

            // Captions arrive through GBK and read back as the definition wrote them, whatever the code page.
            EXPECT_EQ(window_text(control), wide_from_utf8(c.caption));
            // The caption must also survive a round trip to GBK byte for byte, so every caption
            // has to be representable in GBK.
            EXPECT_EQ(gbk_from_wide(window_text(control)), gbk_from_utf8(c.caption));
            if (c.kind == ControlKind::EditBox) {
                // Removing the limit leaves 0x7FFFFFFE for a single-line edit box and -1, read
                // here as all bits set, for a multi-line one; both pass this bound.
                EXPECT_GE(static_cast<unsigned long>(SendMessageW(control, EM_GETLIMITTEXT, 0, 0)), 0x7FFFFFFEul)
                    << "edit boxes have no length limit";
            }
        }
        // Layout is checked at whatever scale the window actually got.
        expect_laid_out_at(toolkit, w, window_dpi(window));
        toolkit.destroy_window(w.id);
        // Destruction messages are dispatched before the next window is built.
        pump_messages();
    }
}

TEST_F(WindowBuild, TheTabControlHasItsPagesInOrder) {
    toolkit.open_window(WindowId::MainWindow);
    HWND tab = toolkit.control_handle(WindowId::MainWindow, control_names::main_tab);
    const ControlDefinition& definition = *window_definition(WindowId::MainWindow).find(control_names::main_tab);
    // ASSERT stops the test before items are read that the control does not have.
    ASSERT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), static_cast<LRESULT>(definition.pages.size()));
    for (std::size_t i = 0; i < definition.pages.size(); ++i) {
        wchar_t text[64] = {};
        TCITEMW item{};
        item.mask = TCIF_TEXT;
        item.pszText = text;
        item.cchTextMax = 64;
        // The text is copied into a 64-character buffer, so a longer page name would come back cut
        // short and fail.
        SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item));
        EXPECT_EQ(std::wstring(text), wide_from_utf8(definition.pages[i]));
    }
}

TEST_F(WindowBuild, TheListSelectsWholeRowsWithoutGridOrHoverTracking) {
    toolkit.open_window(WindowId::ResultWindow);
    HWND list = toolkit.control_handle(WindowId::ResultWindow, control_names::result_list);
    // Extended list-view styles are kept by the control and read with a message, not through
    // GWL_EXSTYLE.
    const auto extended = static_cast<DWORD>(SendMessageW(list, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0));
    EXPECT_EQ(extended & LVS_EX_FULLROWSELECT, static_cast<DWORD>(LVS_EX_FULLROWSELECT));
    EXPECT_EQ(extended & (LVS_EX_GRIDLINES | LVS_EX_TRACKSELECT | LVS_EX_CHECKBOXES | LVS_EX_ONECLICKACTIVATE |
                          LVS_EX_TWOCLICKACTIVATE | LVS_EX_HEADERDRAGDROP),
              0u);
    EXPECT_EQ(SendMessageW(list, LVM_GETTEXTCOLOR, 0, 0), static_cast<LRESULT>(RGB(0, 0, 0)));
    EXPECT_EQ(SendMessageW(list, LVM_GETBKCOLOR, 0, 0), static_cast<LRESULT>(RGB(255, 255, 255)));
    // The list starts with no rows and its header with no columns.
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
    EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), HDM_GETITEMCOUNT, 0, 0), 0)
        << "the list starts without columns";
}

TEST_F(WindowBuild, WindowsHaveAFixedDialogFrameAreCentredAndCarryTheProgramsIcon) {
    // The icon resource (ID 1) must be linked into the test program, otherwise the icon checks
    // below would compare against nothing.
    ASSERT_NE(FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(14) /* RT_GROUP_ICON */), nullptr)
        << "the test program carries the program's resources";
    const int screen_width = GetSystemMetrics(SM_CXSCREEN), screen_height = GetSystemMetrics(SM_CYSCREEN);
    for (const WindowDefinition& w : window_definitions()) {
        SCOPED_TRACE(w.settings.caption);
        toolkit.open_window(w.id);
        HWND window = toolkit.window_handle(w.id);
        const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
        const auto ex_style = static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE));
        // Shown, with a caption and system menu, but without a sizing frame or minimise and
        // maximise boxes, and neither child nor popup.
        EXPECT_EQ(style & (WS_CAPTION | WS_SYSMENU | WS_VISIBLE),
                  static_cast<DWORD>(WS_CAPTION | WS_SYSMENU | WS_VISIBLE));
        EXPECT_EQ(style & (WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CHILD | WS_POPUP | WS_DISABLED), 0u);
        EXPECT_EQ(ex_style & (WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW),
                  static_cast<DWORD>(WS_EX_DLGMODALFRAME | WS_EX_APPWINDOW));
        EXPECT_EQ(ex_style & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), 0u);
        // Neither owned nor a child: every window is an independent top-level window.
        EXPECT_EQ(GetWindow(window, GW_OWNER), nullptr);
        EXPECT_EQ(GetParent(window), nullptr);

        RECT r;
        GetWindowRect(window, &r);
        const UINT dpi = window_dpi(window);
        // GetWindowRect measures the whole window, so the definition's outer size includes the
        // frame.
        const int width = scaled(w.settings.outer_width, dpi), height = scaled(w.settings.outer_height, dpi);
        EXPECT_EQ(r.right - r.left, width);
        EXPECT_EQ(r.bottom - r.top, height);
        // Centred on the primary screen with integer division: a 1024-pixel screen and a 500-pixel
        // window give left 262.
        EXPECT_EQ(r.left, (screen_width - width) / 2);
        EXPECT_EQ(r.top, (screen_height - height) / 2);

        EXPECT_EQ(window_text(window), wide_from_utf8(w.settings.caption));
        // The class background is the button-face system colour given in the colour-index-plus-one
        // form.
        EXPECT_EQ(GetClassLongPtrW(window, GCLP_HBRBACKGROUND), static_cast<ULONG_PTR>(COLOR_BTNFACE + 1));
        const int big = GetSystemMetrics(SM_CXICON), small = GetSystemMetrics(SM_CXSMICON);
        // LR_SHARED hands back the same handle for the same resource and size, so equality shows
        // the window's icons are the program's icon at the system's big and small icon sizes.
        EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessageW(window, WM_GETICON, ICON_BIG, 0)),
                  LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, big, big, LR_SHARED));
        EXPECT_EQ(reinterpret_cast<HANDLE>(SendMessageW(window, WM_GETICON, ICON_SMALL, 0)),
                  LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, small, small, LR_SHARED));
        EXPECT_EQ(GetForegroundWindow(), window) << "shown and made the active window";
    }
}

// The windows as the system builds them at its own scale, and again when a window moves to a display of another
// (WM_DPICHANGED, with the place and size the system suggests): controls, fonts and list columns in proportion.
TEST_F(WindowBuild, AtEveryScaleTheLayoutIsTheDefinitionsInProportion) {
    // 100, 150 and 200 percent scale.
    for (const UINT dpi : {96u, 144u, 192u}) {
        SCOPED_TRACE(std::to_string(dpi) + " dpi");
        for (const WindowDefinition& w : window_definitions()) {
            SCOPED_TRACE(w.settings.caption);
            toolkit.open_window(w.id);
            HWND window = toolkit.window_handle(w.id);
            if (w.id == WindowId::ResultWindow)
                toolkit.insert_column(w.id, control_names::result_list, "ID", 35);
            // The rectangle the system would suggest, at (40, 30) with the outer size at the new
            // dpi; the window must take it exactly.
            RECT suggested{40, 30, 40 + scaled(w.settings.outer_width, dpi), 30 + scaled(w.settings.outer_height, dpi)};
            SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
            RECT r;
            GetWindowRect(window, &r);
            EXPECT_TRUE(EqualRect(&r, &suggested));
            expect_laid_out_at(toolkit, w, dpi);
            if (w.id == WindowId::ResultWindow) {
                HWND list = toolkit.control_handle(w.id, control_names::result_list);
                // The column's width is rescaled like everything else, to scaled(35, dpi).
                EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 0, 0), scaled(35, dpi));
            }
            toolkit.destroy_window(w.id);
            pump_messages();
        }
    }
}

TEST(Resources, TheProgramCarriesAManifestAndVersionInformation) {
    HRSRC manifest = FindResourceW(nullptr, MAKEINTRESOURCEW(1), MAKEINTRESOURCEW(24) /* RT_MANIFEST */);
    ASSERT_NE(manifest, nullptr);
    // The resource is not null-terminated, so its length comes from SizeofResource.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(nullptr, manifest))),
                           SizeofResource(nullptr, manifest));
    // Exact substrings, closing tag included, so any other awareness list or spacing fails.
    EXPECT_NE(text.find(">PerMonitorV2, PerMonitor</dpiAwareness>"), std::string::npos)
        << "aware of each display's scale";
    EXPECT_NE(text.find(">true/pm</dpiAware>"), std::string::npos) << "for systems before Windows 10";
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    // Zero means the program has no version resource.
    ASSERT_GT(size, 0u);
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(path, 0, size, info.data()));
    wchar_t* name = nullptr;
    UINT length = 0;
    // The lookup uses one language and code page block, 080404b0; a version resource in another
    // block fails here.
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\StringFileInfo\\080404b0\\ProductName", reinterpret_cast<void**>(&name),
                               &length));
    EXPECT_EQ(std::wstring(name), wide_from_utf8("免费起名软件"));
}

// The separate runs under other locales say which ANSI code page they expect; the texts above must be right in each.
TEST(Locale, RunsUnderTheCodePageItWasStartedFor) {
    // Without the variable the test is skipped rather than failed, so an ordinary run passes.
    const char* expected = std::getenv("NAMER_EXPECT_ACP");
    if (!expected)
        GTEST_SKIP() << "run without a code page to check; this one is " << GetACP();
    // atoi turns a non-numeric value into 0, which no code page matches.
    EXPECT_EQ(GetACP(), static_cast<UINT>(std::atoi(expected)));
}

} // namespace
} // namespace namer
