#include <windows.h>

#include <commctrl.h>

#include <algorithm>

#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"

// The pages of tab controls: the page shown, and the controls of the others hidden.
namespace namer {

void Win32WindowServices::show_page(LiveWindow& window, int tab_index, int page) {
    const ControlName& tab = window.control_definition(tab_index).name;
    HWND focus = GetFocus();
    const bool focus_inside = focus && IsChild(window.hwnd, focus);
    // Hide the old page first, then show the new one, so that no two pages are ever seen together.
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t i = 0; i < window.controls.size(); ++i) {
            const ControlDefinition& c = window.control_definition(i);
            if (c.container != tab || !c.visible)
                continue;
            const bool on_page = c.page == page;
            if (pass == 0 && !on_page)
                ShowWindow(window.controls[i], SW_HIDE);
            else if (pass == 1 && on_page)
                ShowWindow(window.controls[i], SW_SHOWNA);
        }
    }
    // The focus must not stay on a control the user cannot see.
    if (window.saved_focus && !IsWindowVisible(window.saved_focus))
        window.saved_focus = nullptr;
    if (focus_inside && !IsWindowVisible(focus) && GetActiveWindow() == window.hwnd)
        focus_first(window);
}

void Win32WindowServices::set_current_page(WindowId id, const ControlName& name, int index) {
    auto window = find(id);
    HWND tab = control_of_kind(id, name, ControlKind::TabControl);
    if (!window || !tab)
        return;
    const int count = static_cast<int>(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0));
    if (count <= 0)
        return;
    const int page = std::clamp(index, 0, count - 1);
    SendMessageW(tab, TCM_SETCURSEL, page, 0);
    show_page(*window, window->index_of(tab), page);
}

} // namespace namer
