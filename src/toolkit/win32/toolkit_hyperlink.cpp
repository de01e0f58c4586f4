/*
 * Turns a label into a hyperlink by subclassing it, so that it paints its own text in the link
 * colour, shows a hand cursor, tracks hover, and opens its address on a click. A heap-allocated
 * LinkState is handed to the subclass as its data and also stored as a window property. The
 * property lets hyperlink_text_colour read the same state. The label owns the state until
 * WM_NCDESTROY, which removes the subclass and the property and then deletes it.
 */
#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "platform/platform.h"
#include "platform/win32/wide.h"
#include "toolkit/win32/gdi.h"
#include "toolkit/win32/toolkit.h"

namespace namer {
namespace {

constexpr COLORREF link_colour = RGB(0, 0, 255);
constexpr COLORREF hover_colour = RGB(49, 106, 197);
constexpr COLORREF followed_colour = RGB(128, 0, 0);
constexpr wchar_t link_property[] = L"NamerLink"; // the link's state, for hyperlink_text_colour

// The colour is chosen from hover first, then followed; followed stays set for the link's
// lifetime.
struct LinkState {
    LinkTarget target;
    bool hover = false;
    bool followed = false;
};

// The address following the link opens: the web address, or "mailto:" and the e-mail address; empty when the
// chosen address is empty.
std::string address_of(const LinkTarget& target) {
    if (target.kind == LinkKind::Web)
        return target.web_address;
    // Any kind other than Web is treated as an e-mail link.
    return target.email_address.empty() ? std::string() : "mailto:" + target.email_address;
}

void follow(HWND link, LinkState& state) {
    const std::string address = address_of(state.target);
    if (address.empty())
        return; // nothing opens and the link keeps its colour
    // With no shell available nothing opens, but the link is still marked followed.
    if (Shell* shell = platform().shell)
        shell->open_web_address(address);
    state.followed = true;
    // Repaint so the followed colour shows at once.
    InvalidateRect(link, nullptr, TRUE);
}

void paint(HWND link, const LinkState& state) {
    gdi::Painting dc(link);
    RECT area;
    GetClientRect(link, &area);
    FillRect(dc, &area, button_face_brush());
    const std::wstring text = window_text(link);
    auto font = reinterpret_cast<HFONT>(SendMessageW(link, WM_GETFONT, 0, 0));
    gdi::Selection selected(dc, font ? font : default_gui_font());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, state.hover ? hover_colour : state.followed ? followed_colour : link_colour);
    // Drawn on one line, centred both ways, with '&' shown as is and an ellipsis where the text is
    // too wide.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &area,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

LRESULT CALLBACK link_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR data) {
    auto* state = reinterpret_cast<LinkState*>(data);
    switch (message) {
    case WM_PAINT:
        paint(hwnd, *state);
        return 0;
    case WM_ERASEBKGND:
        return 1; // painting fills the background
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(32649) /* IDC_HAND */));
        return TRUE;
    case WM_MOUSEMOVE:
        // Mouse-leave tracking is asked for only on entry, so a single WM_MOUSELEAVE resets hover;
        // the next move asks again.
        if (!state->hover) {
            state->hover = true;
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, hwnd, 0};
            TrackMouseEvent(&track);
            InvalidateRect(hwnd, nullptr, TRUE);
        }
        return 0;
    case WM_MOUSELEAVE:
        state->hover = false;
        InvalidateRect(hwnd, nullptr, TRUE);
        return 0;
    case WM_LBUTTONDOWN:
        // The link follows on the button press, not on its release.
        follow(hwnd, *state);
        return 0;
    case WM_NCDESTROY:
        remove_subclass(hwnd, link_proc, id);
        RemovePropW(hwnd, link_property);
        std::unique_ptr<LinkState>{state}; // made by make_hyperlink, owned by the link until now
        break;
    }
    return next_subclass(hwnd, message, wparam, lparam);
}

LinkState* state_of(HWND link) {
    return static_cast<LinkState*>(GetPropW(link, link_property));
}

} // namespace

void make_hyperlink(HWND label, const LinkTarget& target) {
    auto state = std::make_unique<LinkState>();
    state->target = target;
    // If subclassing fails, the unique_ptr frees the state and the label stays a plain label.
    if (!add_subclass(label, link_proc, hyperlink_subclass, reinterpret_cast<DWORD_PTR>(state.get())))
        return;
    SetPropW(label, link_property, state.get());
    state.release(); // freed when the link is destroyed
}

// Returns CLR_INVALID for any window that make_hyperlink did not turn into a link.
COLORREF hyperlink_text_colour(HWND link) {
    const LinkState* state = state_of(link);
    if (!state)
        return CLR_INVALID;
    return state->hover ? hover_colour : state->followed ? followed_colour : link_colour;
}

} // namespace namer
