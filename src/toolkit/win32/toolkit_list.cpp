#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"

namespace namer {
namespace {

// The list view reports double-clicks only on items in some versions; the toolkit raises the event for every
// double-click in the row area, also below the last row. The header is a window of its own and never gets here.
LRESULT CALLBACK list_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR) {
    if (message == WM_NCDESTROY)
        remove_subclass(hwnd, list_proc, id);
    if (message != WM_LBUTTONDBLCLK)
        return next_subclass(hwnd, message, wparam, lparam);
    // The list takes the click first, so the handler sees the selection it leaves.
    const LRESULT result = next_subclass(hwnd, message, wparam, lparam);
    Win32WindowServices* toolkit = Win32WindowServices::current();
    LiveWindow* window = toolkit ? toolkit->live_window(GetAncestor(hwnd, GA_ROOT)) : nullptr;
    const int index = window ? window->index_of(hwnd) : -1;
    if (index >= 0)
        toolkit->raise(*window, window->control_definition(index).name, WindowEvent::DoubleClicked);
    return result;
}

} // namespace

void watch_list_double_clicks(HWND list) {
    add_subclass(list, list_proc, list_subclass, 0);
}

void give_cell_text(const ListRows* rows, NMLVDISPINFOW& request) {
    LVITEMW& item = request.item;
    if (!(item.mask & LVIF_TEXT) || !item.pszText || item.cchTextMax <= 0)
        return;
    std::wstring text;
    if (rows && item.iItem >= 0 && item.iItem < rows->row_count() && item.iSubItem >= 0)
        text = wide_from_gbk(rows->cell(item.iItem, item.iSubItem));
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(item.cchTextMax) - 1);
    text.copy(item.pszText, length);
    item.pszText[length] = L'\0';
}

} // namespace namer
