/*
 * Drives a window of another process for the tests. RemoteWindow finds a named control by its
 * position in the window definition, then talks to it with messages sent under a timeout, or with
 * posted mouse and key input. Common-control messages that take a pointer (tab item rectangles,
 * list item text and rectangles) need memory inside the target process. RemoteBuffer allocates
 * that memory there, writes and reads it, and frees it on destruction. Clicks and key presses are
 * posted, so they return before the program handles them; callers wait for the effect with
 * wait_until.
 */
#include "remote_window.h"

#include <commctrl.h>

#include <algorithm>

#include "program_process.h"
#include "toolkit/win32/toolkit.h"
#include "ui/window_definition.h"

namespace namer::e2e {

// If VirtualAllocEx fails, address_ stays null: write and read then return false, while address()
// still returns an offset from null.
RemoteBuffer::RemoteBuffer(HANDLE process, std::size_t size)
    : process_(process), address_(VirtualAllocEx(process, nullptr, size, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE)) {}

RemoteBuffer::~RemoteBuffer() {
    if (address_)
        VirtualFreeEx(process_, address_, 0, MEM_RELEASE);
}

// Returns an address in the other process as an LPARAM, ready to pass with a message; it is not
// meant to be dereferenced here.
LPARAM RemoteBuffer::address(std::size_t offset) const {
    return reinterpret_cast<LPARAM>(static_cast<char*>(address_) + offset);
}

// Succeeds only when every byte was copied; a partial copy counts as failure.
bool RemoteBuffer::write(const void* data, std::size_t size, std::size_t offset) const {
    SIZE_T written = 0;
    return address_ && WriteProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &written) &&
           written == size;
}

bool RemoteBuffer::read(void* data, std::size_t size, std::size_t offset) const {
    SIZE_T got = 0;
    return address_ && ReadProcessMemory(process_, static_cast<char*>(address_) + offset, data, size, &got) &&
           got == size;
}

namespace {

// Longest wait for a sent message; SMTO_ABORTIFHUNG gives up sooner on a hung program.
constexpr UINT reply_limit_ms = 10000;

struct ChildSearch {
    int id = 0;
    HWND found = nullptr;
};

// Returns FALSE on the first match to stop the search. EnumChildWindows also walks descendants, so
// a control nested inside a tab page is found.
BOOL CALLBACK find_child(HWND hwnd, LPARAM lparam) {
    auto* search = reinterpret_cast<ChildSearch*>(lparam);
    if (GetDlgCtrlID(hwnd) != search->id)
        return TRUE;
    search->found = hwnd;
    return FALSE;
}

// Gives client coordinates, the form that mouse messages carry in lParam.
POINT centre_of(HWND hwnd) {
    RECT r{};
    GetClientRect(hwnd, &r);
    return {r.right / 2, r.bottom / 2};
}

void post_click(HWND hwnd, POINT at) {
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    PostMessageW(hwnd, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

} // namespace

// A timeout, a hung window or a failed send all return 0, which callers read as an empty length,
// an unchecked box or page 0.
LRESULT RemoteWindow::send(HWND target, UINT message, WPARAM wparam, LPARAM lparam) const {
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutW(target, message, wparam, lparam, SMTO_ABORTIFHUNG, reply_limit_ms, &result))
        return 0;
    return static_cast<LRESULT>(result);
}

// Control ids follow definition order from first_control_id; for example, the third control of the
// definition has id first_control_id + 2. A name missing from the definition, or no child with
// that id, gives null.
HWND RemoteWindow::control(const ControlName& name) const {
    const std::vector<ControlDefinition>& controls = window_definition(id_).controls;
    const auto it = std::find_if(controls.begin(), controls.end(), [&](const auto& c) { return c.name == name; });
    if (it == controls.end())
        return nullptr;
    ChildSearch search{first_control_id + static_cast<int>(it - controls.begin()), nullptr};
    EnumChildWindows(hwnd_, find_child, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void RemoteWindow::click(const ControlName& name) const {
    if (HWND hwnd = control(name))
        post_click(hwnd, centre_of(hwnd));
}

void RemoteWindow::set_text(const ControlName& name, const std::wstring& text) const {
    send(control(name), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

// The buffer holds length + 1 characters because WM_GETTEXT counts the terminator in its size. The
// result is cut to the smaller of the two counts in case the text changed between the messages.
std::wstring RemoteWindow::text(const ControlName& name) const {
    HWND hwnd = control(name);
    const auto length = static_cast<std::size_t>(send(hwnd, WM_GETTEXTLENGTH, 0, 0));
    std::wstring text(length + 1, L'\0');
    const auto copied = static_cast<std::size_t>(
        send(hwnd, WM_GETTEXT, static_cast<WPARAM>(text.size()), reinterpret_cast<LPARAM>(text.data())));
    text.resize(std::min(copied, length));
    return text;
}

bool RemoteWindow::is_checked(const ControlName& name) const {
    return send(control(name), BM_GETCHECK, 0, 0) == BST_CHECKED;
}

bool RemoteWindow::is_visible(const ControlName& name) const {
    HWND hwnd = control(name);
    return hwnd && IsWindowVisible(hwnd);
}

// TCM_GETITEMRECT writes into the buffer in the program's memory; a failed read gives an empty
// rectangle.
RECT RemoteWindow::tab_rect(HWND tab, int page) const {
    RemoteBuffer buffer(process_, sizeof(RECT));
    RECT item{};
    // The answer is false for a tab scrolled out of the strip, whose place is filled in all the same.
    send(tab, TCM_GETITEMRECT, static_cast<WPARAM>(page), buffer.address());
    if (!buffer.read(&item, sizeof item))
        return RECT{};
    return item;
}

void RemoteWindow::click_page(const ControlName& tab, int page) const {
    HWND hwnd = control(tab);
    // Tabs that do not fit the strip are reached with its scroll arrows, as a user does.
    HWND arrows = FindWindowExW(hwnd, nullptr, L"msctls_updown32", nullptr);
    // At most ten steps. Each step clicks the tab if its middle lies left of the arrows; otherwise
    // it clicks the right arrow and waits up to 2 s for the tab to move.
    for (int step = 0; step < 10; ++step) {
        const RECT item = tab_rect(hwnd, page);
        const POINT middle{(item.left + item.right) / 2, (item.top + item.bottom) / 2};
        RECT arrows_rect{};
        if (arrows && IsWindowVisible(arrows)) {
            GetWindowRect(arrows, &arrows_rect);
            // Brings the arrows' screen rectangle into the tab control's client coordinates, the
            // space of the item rectangle.
            MapWindowPoints(nullptr, hwnd, reinterpret_cast<POINT*>(&arrows_rect), 2);
        }
        if (!arrows || !IsWindowVisible(arrows) || middle.x < arrows_rect.left) {
            post_click(hwnd, middle);
            return;
        }
        // For arrows 32 wide and 16 high the click lands at (24, 8), inside the right arrow.
        const RECT arrow_area{0, 0, arrows_rect.right - arrows_rect.left, arrows_rect.bottom - arrows_rect.top};
        post_click(arrows, {arrow_area.right * 3 / 4, arrow_area.bottom / 2});
        // If the tab has not moved within 2 s, the loop simply tries again; after ten steps it
        // returns without clicking.
        wait_until([&] { return tab_rect(hwnd, page).left != item.left; }, 2000);
    }
}

int RemoteWindow::current_page(const ControlName& tab) const {
    return static_cast<int>(send(control(tab), TCM_GETCURSEL, 0, 0));
}

int RemoteWindow::row_count(const ControlName& list) const {
    return static_cast<int>(send(control(list), LVM_GETITEMCOUNT, 0, 0));
}

int RemoteWindow::column_count(const ControlName& list) const {
    // No header, or a failed send, gives 0 columns.
    HWND header = reinterpret_cast<HWND>(send(control(list), LVM_GETHEADER, 0, 0));
    return header ? static_cast<int>(send(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
}

// One buffer holds the LVITEMW followed by room for 1024 characters. pszText points past the
// struct, so the list writes the text into the program's memory, and it is read back from offset
// sizeof(LVITEMW). The row goes in wParam.
std::wstring RemoteWindow::cell_text(const ControlName& list, int row, int column) const {
    constexpr int capacity = 1024;
    RemoteBuffer buffer(process_, sizeof(LVITEMW) + capacity * sizeof(wchar_t));
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = reinterpret_cast<wchar_t*>(buffer.address(sizeof(LVITEMW)));
    item.cchTextMax = capacity;
    if (!buffer.write(&item, sizeof item))
        return std::wstring();
    const auto length =
        static_cast<std::size_t>(send(control(list), LVM_GETITEMTEXTW, static_cast<WPARAM>(row), buffer.address()));
    // The copied length is capped at 1023 characters, the most the buffer holds beside the
    // terminator.
    std::wstring text(std::min<std::size_t>(length, capacity - 1), L'\0');
    if (!text.empty() && !buffer.read(text.data(), text.size() * sizeof(wchar_t), sizeof(LVITEMW)))
        return std::wstring();
    return text;
}

std::vector<std::vector<std::wstring>> RemoteWindow::rows(const ControlName& list, int columns) const {
    // A negative count from a failed send yields no rows.
    std::vector<std::vector<std::wstring>> rows(static_cast<std::size_t>(std::max(row_count(list), 0)));
    for (std::size_t row = 0; row < rows.size(); ++row)
        for (int column = 0; column < columns; ++column)
            rows[row].push_back(cell_text(list, static_cast<int>(row), column));
    return rows;
}

void RemoteWindow::double_click_row(const ControlName& list, int row) const {
    HWND hwnd = control(list);
    RemoteBuffer buffer(process_, sizeof(RECT));
    RECT item{};
    // On input, LVM_GETITEMRECT takes the part of the row to measure from left; LVIR_BOUNDS asks
    // for the whole row.
    item.left = LVIR_BOUNDS;
    if (!buffer.write(&item, sizeof item) || !send(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), buffer.address()) ||
        !buffer.read(&item, sizeof item))
        return;
    // Inside the name column, clear of the row's edges.
    const POINT at{std::min<LONG>(item.left + 50, item.right - 1), (item.top + item.bottom) / 2};
    const LPARAM where = MAKELPARAM(at.x, at.y);
    // Down, up, double-click, up is the order a real double click produces.
    PostMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, where);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
    PostMessageW(hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, where);
    PostMessageW(hwnd, WM_LBUTTONUP, 0, where);
}

void RemoteWindow::press_key(UINT key) const {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    HWND target = hwnd_;
    // Keys go to the focused control when it lies inside this window, as typed keys would;
    // otherwise they go to the window itself.
    if (GetGUIThreadInfo(GetWindowThreadProcessId(hwnd_, nullptr), &info) && info.hwndFocus &&
        GetAncestor(info.hwndFocus, GA_ROOT) == hwnd_)
        target = info.hwndFocus;
    // The key-down lParam holds a repeat count of 1 and the scan code in bits 16 to 23; the key-up
    // message adds bit 30 (key was down) and bit 31 (released).
    const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC)) << 16;
    PostMessageW(target, WM_KEYDOWN, key, 1 | scan);
    PostMessageW(target, WM_KEYUP, key, 1 | scan | (1 << 30) | (1u << 31));
}

// Posts the same close command the title bar sends and returns before the window has closed.
void RemoteWindow::close() const {
    PostMessageW(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

} // namespace namer::e2e
