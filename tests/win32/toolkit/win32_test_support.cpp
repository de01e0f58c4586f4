/*
 * Simulates user input for the Win32 toolkit tests by posting mouse and key messages, and reads
 * back what the windows show: points on list rows, counts of the program's windows by caption, and
 * pixel captures. The input helpers only post, so callers run pump_messages afterwards for the
 * messages to be handled. capture forces a full repaint and pumps first, then copies the window's
 * pixels through a top-down 32-bit DIB section into COLORREF values.
 */
#include "win32_test_support.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/message_pump.h"
#include "toolkit/win32/gdi.h"
#include "toolkit/win32/toolkit.h"

namespace namer {

void pump_messages() {
    // Three rounds of dispatch with a short sleep between them let events that arrive late be
    // handled; the last pump dispatches whatever came in during the final sleep.
    for (int round = 0; round < 3; ++round) {
        pump_pending_messages();
        Sleep(1);
    }
    pump_pending_messages();
}

void post_click(HWND hwnd, POINT at) {
    // The lParam packs the client x coordinate in its low word and y in its high word; only the
    // press carries MK_LBUTTON, since the button is up once released.
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void post_double_click(HWND hwnd, POINT at) {
    // The system's own double-click sequence is press, release, double-click, release; posting it
    // directly does not depend on the system timing two clicks.
    post_click(hwnd, at);
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

void post_key(HWND hwnd, UINT key, bool repeat) {
    // The scan code taken from the virtual key goes to bits 16 to 23 of the keystroke lParam.
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    // Repeat count 1 in the low word; bit 30 (key was already down) is set only for an
    // auto-repeat.
    PostMessageW(hwnd, WM_KEYDOWN, key, 1 | scan | (repeat ? (1 << 30) : 0));
    // A release always has bit 30 (was down) and bit 31 (key going up) set; 1u keeps the shift
    // into bit 31 out of signed int.
    PostMessageW(hwnd, WM_KEYUP, key, 1 | scan | (1 << 30) | (1u << 31));
}

POINT list_point(HWND list, int row) {
    const int rows = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
    RECT item{};
    // LVM_GETITEMRECT reads which part of the item to measure from the rectangle's left field, so
    // LVIR_BOUNDS must be placed there before each call.
    item.left = LVIR_BOUNDS;
    if (row >= 0 && row < rows) {
        SendMessageW(list, LVM_GETITEMRECT, row, reinterpret_cast<LPARAM>(&item));
        // 20 pixels into the row, but no further than its last pixel: a row spanning left 0 to
        // right 15 gives x 14; y is the row's vertical middle.
        return {std::min<LONG>(item.left + 20, item.right - 1), (item.top + item.bottom) / 2};
    }
    RECT header{};
    // With no rows the header's height stands for the top of the list area, so the point lands 6
    // pixels below it.
    GetWindowRect(reinterpret_cast<HWND>(SendMessageW(list, LVM_GETHEADER, 0, 0)), &header);
    int y = header.bottom - header.top;
    if (rows > 0) {
        // Otherwise the point is 6 pixels below the last row's bottom: a last row ending at 100
        // gives (20, 106), on no row.
        SendMessageW(list, LVM_GETITEMRECT, rows - 1, reinterpret_cast<LPARAM>(&item));
        y = item.bottom;
    }
    return {20, y + 6};
}

namespace {
struct CountArgs {
    std::wstring caption;
    int count = 0;
};

// Counts only windows of class NamerWindow whose text equals the caption; it always returns TRUE
// so enumeration runs through every window.
BOOL CALLBACK count_window(HWND hwnd, LPARAM lparam) {
    auto* args = reinterpret_cast<CountArgs*>(lparam);
    wchar_t name[64] = {};
    GetClassNameW(hwnd, name, 64);
    if (lstrcmpW(name, L"NamerWindow") == 0 && window_text(hwnd) == args->caption)
        ++args->count;
    return TRUE;
}
} // namespace

int count_program_windows(const std::string& caption) {
    CountArgs args{wide_from_utf8(caption)};
    // EnumThreadWindows visits only the calling thread's top-level windows, so windows of other
    // threads never count.
    EnumThreadWindows(GetCurrentThreadId(), count_window, reinterpret_cast<LPARAM>(&args));
    return args.count;
}

std::wstring wide_from_utf8(const std::string& utf8) {
    // MultiByteToWideChar fails on a zero-length input, so the empty string is handled before it.
    if (utf8.empty())
        return std::wstring();
    // The first call, with no buffer, returns the number of UTF-16 units needed; the second fills
    // a string of exactly that size.
    const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(n), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), n);
    return wide;
}

bool Pixels::contains(COLORREF colour) const {
    return std::find(colours.begin(), colours.end(), colour) != colours.end();
}

Pixels capture(HWND hwnd) {
    // RDW_UPDATENOW paints the window, its frame and all children before returning; the pump then
    // lets any follow-up painting finish before the copy.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    pump_messages();
    RECT area;
    GetWindowRect(hwnd, &area);
    Pixels pixels;
    pixels.width = area.right - area.left;
    pixels.height = area.bottom - area.top;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = pixels.width;
    // A negative height makes the DIB top-down, so row 0 is the top row and at(x, y) reads index y
    // * width + x.
    info.bmiHeader.biHeight = -pixels.height; // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    gdi::WindowDc window_dc(hwnd, true);
    gdi::MemoryDc memory_dc(window_dc);
    gdi::Bitmap bitmap(CreateDIBSection(window_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0));
    gdi::Selection selected(memory_dc, bitmap);
    BitBlt(memory_dc, 0, 0, pixels.width, pixels.height, window_dc, 0, 0, SRCCOPY);
    // GDI may still be writing the blit into the DIB; GdiFlush makes the bits complete before they
    // are read directly.
    GdiFlush();
    const auto* bgra = static_cast<const unsigned char*>(bits);
    for (int i = 0; i < pixels.width * pixels.height; ++i)
        pixels.colours.push_back(RGB(bgra[4 * i + 2], bgra[4 * i + 1], bgra[4 * i]));
    return pixels;
}

} // namespace namer
