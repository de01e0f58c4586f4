/*
 * apply_control_skin maps a style number to a frame colour. It clears any earlier restyling,
 * installs a CBT hook on the current thread, and subclasses every existing thread window and
 * descendant whose class classify recognises. Each subclass carries its Skinned kind as data.
 * skin_proc reads that kind together with the shared colour and draws over the control on
 * WM_PAINT, on non-client painting, or after messages that make the control repaint itself. The
 * shared SkinState records which windows are subclassed, so none is subclassed twice and
 * remove_restyling can undo each one. Destroyed windows drop themselves from that record.
 */
#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <set>
#include <string>

#include "toolkit/win32/gdi.h"
#include "toolkit/win32/toolkit.h"

// The flat restyling of the standard controls: push, check and option buttons, group boxes, edit boxes, combo
// boxes with their drop-down lists and spin buttons of every window of the thread, drawn with one-pixel frames in
// the style's colour. Existing controls are subclassed when the restyling starts, later ones by a CBT hook as they
// are created. List views, tab controls, labels and hyperlinks keep their own look.
namespace namer {
namespace {

// The kind is stored as the subclass data; None means the control is left alone.
enum class Skinned { None, PushButton, CheckButton, OptionButton, GroupBox, EditBox, ComboBox, DropList, SpinButton };

struct SkinState {
    // CLR_INVALID means restyling is off, and skin_proc then passes every message straight on.
    COLORREF colour = CLR_INVALID;
    HHOOK hook = nullptr;
    // The controls that currently carry skin_proc.
    std::set<HWND> windows;
};

SkinState& skin() {
    static SkinState state;
    return state;
}

using gdi::Brush;
using gdi::Painting;
using gdi::Pen;
using gdi::Selection;
using gdi::WindowDc;

// ---- which controls

std::wstring class_of(HWND hwnd) {
    // Names longer than the buffer are cut; a failed call gives an empty name, which matches no
    // class and so classifies as None.
    wchar_t name[64] = {};
    const int length = GetClassNameW(hwnd, name, 64);
    return std::wstring(name, length > 0 ? static_cast<std::size_t>(length) : 0);
}

bool same_class(const std::wstring& name, const wchar_t* wanted) {
    // Window class names are compared without regard to case, as Windows itself does.
    return lstrcmpiW(name.c_str(), wanted) == 0;
}

Skinned classify(HWND hwnd, LONG style) {
    const std::wstring name = class_of(hwnd);
    if (same_class(name, L"Button")) {
        // A push-like check or option button is drawn as a push button whatever its type;
        // draw_push_button shows its checked state as pushed.
        if (style & BS_PUSHLIKE)
            return Skinned::PushButton;
        switch (style & BS_TYPEMASK) {
        case BS_PUSHBUTTON:
        case BS_DEFPUSHBUTTON:
            return Skinned::PushButton;
        case BS_CHECKBOX:
        case BS_AUTOCHECKBOX:
        case BS_3STATE:
        case BS_AUTO3STATE:
            return Skinned::CheckButton;
        case BS_RADIOBUTTON:
        case BS_AUTORADIOBUTTON:
            return Skinned::OptionButton;
        case BS_GROUPBOX:
            return Skinned::GroupBox;
        }
        return Skinned::None; // owner-drawn and other buttons draw themselves
    }
    if (same_class(name, L"Edit")) {
        HWND parent = GetParent(hwnd);
        // The fields of an IP-address box belong to the look of that box.
        return parent && same_class(class_of(parent), L"SysIPAddress32") ? Skinned::None : Skinned::EditBox;
    }
    if (same_class(name, L"ComboBox"))
        return Skinned::ComboBox;
    if (same_class(name, L"ComboLBox"))
        return Skinned::DropList;
    if (same_class(name, UPDOWN_CLASSW))
        return Skinned::SpinButton;
    return Skinned::None;
}

// ---- drawing

COLORREF blend(COLORREF a, COLORREF b, int percent_b) {
    // Each channel is mixed by integer percentage, for example 200 and 100 at 40 % give (200*60 +
    // 100*40)/100 = 160.
    auto mix = [&](int x, int y) { return (x * (100 - percent_b) + y * percent_b) / 100; };
    return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)), mix(GetBValue(a), GetBValue(b)));
}

void frame(HDC dc, RECT area, COLORREF colour) {
    Brush brush(colour);
    FrameRect(dc, &area, brush);
}

HFONT font_of(HWND hwnd) {
    auto font = reinterpret_cast<HFONT>(SendMessageW(hwnd, WM_GETFONT, 0, 0));
    return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// The background the parent asks for, as a static control's (option buttons and group boxes stand on it).
HBRUSH parent_background(HWND hwnd, HDC dc) {
    HWND parent = GetParent(hwnd);
    // Sending WM_CTLCOLORSTATIC lets the parent set the DC's colours and return its brush; without
    // a parent or brush the button face is used.
    auto brush = parent ? reinterpret_cast<HBRUSH>(SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(dc),
                                                                reinterpret_cast<LPARAM>(hwnd)))
                        : nullptr;
    return brush ? brush : GetSysColorBrush(COLOR_BTNFACE);
}

void triangle(HDC dc, RECT area, int direction /* 0 up, 1 down, 2 left, 3 right */, COLORREF colour) {
    const int cx = (area.left + area.right) / 2, cy = (area.top + area.bottom) / 2;
    // s is a quarter of the smaller side, at least 2: in a 16×20 area s is 4, so an upward
    // triangle has its base from cx-4 to cx+4 at cy+2 and its tip at cy-3.
    const int s = std::max(2L, std::min(area.right - area.left, area.bottom - area.top) / 4);
    POINT points[3];
    switch (direction) {
    case 0:
        points[0] = {cx - s, cy + s / 2}, points[1] = {cx + s, cy + s / 2}, points[2] = {cx, cy - s / 2 - 1};
        break;
    case 1:
        points[0] = {cx - s, cy - s / 2}, points[1] = {cx + s, cy - s / 2}, points[2] = {cx, cy + s / 2 + 1};
        break;
    case 2:
        points[0] = {cx + s / 2, cy - s}, points[1] = {cx + s / 2, cy + s}, points[2] = {cx - s / 2 - 1, cy};
        break;
    default:
        points[0] = {cx - s / 2, cy - s}, points[1] = {cx - s / 2, cy + s}, points[2] = {cx + s / 2 + 1, cy};
        break;
    }
    Brush brush(colour);
    Pen pen(colour);
    Selection b(dc, brush), p(dc, pen);
    Polygon(dc, points, 3);
}

void draw_push_button(HWND hwnd, HDC dc, COLORREF colour) {
    RECT area;
    GetClientRect(hwnd, &area);
    const auto state = SendMessageW(hwnd, BM_GETSTATE, 0, 0);
    // Checked counts as pushed, so push-like check buttons keep a pushed face while checked.
    const bool pushed = (state & BST_PUSHED) || (state & BST_CHECKED);
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    Brush fill(pushed ? blend(face, colour, 40) : face);
    FillRect(dc, &area, fill);
    frame(dc, area, colour);
    const UINT dpi = window_dpi(hwnd);
    RECT text_area = area;
    // The caption shifts one scaled pixel right and down while the button is pushed.
    if (pushed)
        OffsetRect(&text_area, scaled(1, dpi), scaled(1, dpi));
    Selection font(dc, font_of(hwnd));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
    const std::wstring text = window_text(hwnd);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    if (GetFocus() == hwnd) {
        InflateRect(&area, -scaled(3, dpi), -scaled(3, dpi));
        DrawFocusRect(dc, &area);
    }
}

void draw_check_or_option(HWND hwnd, HDC dc, COLORREF colour, bool option) {
    RECT area;
    GetClientRect(hwnd, &area);
    FillRect(dc, &area, parent_background(hwnd, dc)); // also sets the parent's text colour
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    // BS_LEFTTEXT puts the mark at the right edge and the text to its left.
    const bool mark_right = (style & BS_LEFTTEXT) != 0;
    // The mark's measures at 100 %, scaled to the control's display.
    const UINT dpi = window_dpi(hwnd);
    const auto px = [dpi](int length) { return scaled(length, dpi); };
    const int box = px(13);
    // The mark is a square centred vertically in the client area.
    const int top = area.top + (area.bottom - area.top - box) / 2;
    const int left = mark_right ? area.right - box : area.left;
    RECT mark{left, top, left + box, top + box};
    const auto check = SendMessageW(hwnd, BM_GETCHECK, 0, 0);
    const bool enabled = IsWindowEnabled(hwnd);
    const COLORREF ink = enabled ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    {
        Brush white(RGB(255, 255, 255));
        Pen pen(colour);
        Selection b(dc, white), p(dc, pen);
        if (option)
            Ellipse(dc, mark.left, mark.top, mark.right, mark.bottom);
        else
            Rectangle(dc, mark.left, mark.top, mark.right, mark.bottom);
    }
    // A checked option gets a dot inset by 4, a checked box a two-pixel tick, and an indeterminate
    // box a grey square inset by 3; unchecked marks stay empty.
    if (check == BST_CHECKED && option) {
        Brush dot(ink);
        Pen pen(ink);
        Selection b(dc, dot), p(dc, pen);
        Ellipse(dc, mark.left + px(4), mark.top + px(4), mark.right - px(4), mark.bottom - px(4));
    } else if (check == BST_CHECKED) {
        Pen pen(ink, px(2));
        Selection p(dc, pen);
        MoveToEx(dc, mark.left + px(3), mark.top + px(6), nullptr);
        LineTo(dc, mark.left + px(5), mark.top + px(9));
        LineTo(dc, mark.left + px(10), mark.top + px(3));
    } else if (check == BST_INDETERMINATE) {
        RECT inner = mark;
        InflateRect(&inner, -px(3), -px(3));
        Brush grey(GetSysColor(COLOR_GRAYTEXT));
        FillRect(dc, &inner, grey);
    }
    RECT text_area = area;
    if (mark_right)
        text_area.right = mark.left - px(4);
    else
        text_area.left = mark.right + px(4);
    Selection font(dc, font_of(hwnd));
    SetBkMode(dc, TRANSPARENT);
    // When enabled, the text keeps the colour the parent set in parent_background.
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    const std::wstring text = window_text(hwnd);
    const UINT align = (style & BS_MULTILINE) ? DT_WORDBREAK : (DT_SINGLELINE | DT_VCENTER);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area, align);
    // The focus rectangle is measured with DT_CALCRECT so it hugs the text. A single line is
    // re-centred vertically, while multi-line text starts at the top.
    if (GetFocus() == hwnd && !text.empty()) {
        RECT measured = text_area;
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &measured, align | DT_CALCRECT);
        const int height = measured.bottom - measured.top;
        measured.top = (style & BS_MULTILINE) ? text_area.top : (text_area.top + text_area.bottom - height) / 2;
        measured.bottom = measured.top + height;
        InflateRect(&measured, 1, 1);
        DrawFocusRect(dc, &measured);
    }
}

void draw_group_box(HWND hwnd, HDC dc, COLORREF colour) {
    RECT area;
    GetClientRect(hwnd, &area);
    Selection font(dc, font_of(hwnd));
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    RECT border = area;
    border.top += metrics.tmHeight / 2; // where the classic frame runs, so the controls inside stay clear of it
    frame(dc, border, colour);
    const std::wstring text = window_text(hwnd);
    if (text.empty())
        return;
    const UINT dpi = window_dpi(hwnd);
    RECT text_area{area.left + scaled(8, dpi), area.top, area.right - scaled(8, dpi), area.top + metrics.tmHeight};
    // DT_CALCRECT shrinks text_area to the caption's width. Widening it by 2 on each side and
    // filling it with the parent background cuts a gap in the frame behind the title.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area, DT_SINGLELINE | DT_CALCRECT);
    InflateRect(&text_area, scaled(2, dpi), 0);
    FillRect(dc, &text_area, parent_background(hwnd, dc));
    InflateRect(&text_area, -scaled(2, dpi), 0);
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &text_area, DT_SINGLELINE);
}

// Edit boxes and drop-down lists keep their border's width; its outer pixel takes the colour, the rest the
// box's own background.
void draw_border(HWND hwnd, COLORREF colour, COLORREF inside) {
    // The area is the whole window rectangle moved to the origin, so the frame is drawn over the
    // non-client border.
    WindowDc dc(hwnd, true);
    RECT area;
    GetWindowRect(hwnd, &area);
    OffsetRect(&area, -area.left, -area.top);
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    const LONG ex_style = GetWindowLongW(hwnd, GWL_EXSTYLE);
    // A client edge is two pixels wide: its outer ring gets the style's colour and its inner ring
    // the inside colour. A thin border is a single ring in the colour.
    if (ex_style & WS_EX_CLIENTEDGE) {
        frame(dc, area, colour);
        InflateRect(&area, -1, -1);
        frame(dc, area, inside);
    } else if ((style & WS_BORDER) || (ex_style & WS_EX_STATICEDGE)) {
        frame(dc, area, colour);
    }
}

COLORREF edit_inside(HWND hwnd) {
    const LONG style = GetWindowLongW(hwnd, GWL_STYLE);
    // The inside colour follows the edit's own background: window colour when editable, button
    // face when disabled or read-only.
    return IsWindowEnabled(hwnd) && !(style & ES_READONLY) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE);
}

void draw_combo_box(HWND hwnd, COLORREF colour) {
    WindowDc dc(hwnd);
    RECT area;
    GetClientRect(hwnd, &area);
    // Masked to the combo type bits, a simple combo box has no drop-down button, so it gets only
    // the outer frame.
    if ((GetWindowLongW(hwnd, GWL_STYLE) & 3) == CBS_SIMPLE)
        return frame(dc, area, colour);
    frame(dc, area, colour);
    RECT inner = area;
    InflateRect(&inner, -1, -1);
    frame(dc, inner, IsWindowEnabled(hwnd) ? GetSysColor(COLOR_WINDOW) : GetSysColor(COLOR_BTNFACE));
    // The drop-down button, flat, inside the two-pixel border.
    const int width = GetSystemMetrics(SM_CXVSCROLL);
    // The button is as wide as a vertical scroll bar and sits inside the two-pixel border, with a
    // one-pixel line in the colour on its left.
    RECT button{area.right - 2 - width, area.top + 2, area.right - 2, area.bottom - 2};
    const bool dropped = SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    Brush fill(dropped ? blend(face, colour, 40) : face);
    FillRect(dc, &button, fill);
    RECT line{button.left, button.top, button.left + 1, button.bottom};
    Brush edge(colour);
    FillRect(dc, &line, edge);
    triangle(dc, button, 1, IsWindowEnabled(hwnd) ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT));
}

void draw_spin_button(HWND hwnd, HDC dc, COLORREF colour) {
    RECT area;
    GetClientRect(hwnd, &area);
    const bool horizontal = (GetWindowLongW(hwnd, GWL_STYLE) & UDS_HORZ) != 0;
    RECT first = area, second = area;
    // The control is split at its centre; the first half is the left or top one, holding the left
    // or up arrow.
    if (horizontal)
        first.right = second.left = (area.left + area.right) / 2;
    else
        first.bottom = second.top = (area.top + area.bottom) / 2;
    // The half under the pressed mouse button is drawn pressed.
    POINT cursor{};
    GetCursorPos(&cursor);
    ScreenToClient(hwnd, &cursor);
    // A half is drawn pressed only while the control holds the mouse capture with the left button
    // down and the cursor is inside that half.
    const bool pressing = GetCapture() == hwnd && GetKeyState(VK_LBUTTON) < 0;
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    const COLORREF ink = IsWindowEnabled(hwnd) ? RGB(0, 0, 0) : GetSysColor(COLOR_GRAYTEXT);
    const RECT halves[2] = {first, second};
    for (int i = 0; i < 2; ++i) {
        const bool pressed = pressing && PtInRect(&halves[i], cursor);
        Brush fill(pressed ? blend(face, colour, 40) : face);
        FillRect(dc, &halves[i], fill);
        frame(dc, halves[i], colour);
        triangle(dc, halves[i], horizontal ? (i == 0 ? 2 : 3) : (i == 0 ? 0 : 1), ink);
    }
}

// Edit boxes, drop lists and combo boxes are drawn from skin_proc and reach the default case here.
void draw(HWND hwnd, HDC dc, Skinned kind, COLORREF colour) {
    switch (kind) {
    case Skinned::PushButton:
        return draw_push_button(hwnd, dc, colour);
    case Skinned::CheckButton:
        return draw_check_or_option(hwnd, dc, colour, false);
    case Skinned::OptionButton:
        return draw_check_or_option(hwnd, dc, colour, true);
    case Skinned::GroupBox:
        return draw_group_box(hwnd, dc, colour);
    case Skinned::SpinButton:
        return draw_spin_button(hwnd, dc, colour);
    default:
        return;
    }
}

// Messages after which the button and spin controls draw themselves at once, outside WM_PAINT.
bool redraws_itself(UINT message) {
    // After any of these the skin draws again, over whatever the control painted outside WM_PAINT.
    switch (message) {
    case BM_SETSTATE:
    case BM_SETCHECK:
    case BM_SETSTYLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_SETTEXT:
    case WM_SETFONT:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_LBUTTONDBLCLK:
    case WM_MOUSEMOVE:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CAPTURECHANGED:
    case WM_UPDATEUISTATE:
    case WM_SYSCOLORCHANGE:
    case CB_SETCURSEL:
    case CB_SHOWDROPDOWN:
    case WM_COMMAND:
        return true;
    }
    return false;
}

LRESULT CALLBACK skin_proc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR id, DWORD_PTR data) {
    const auto kind = static_cast<Skinned>(data);
    const COLORREF colour = skin().colour;
    // Cleanup runs even with restyling off, so the set never keeps a destroyed handle.
    if (message == WM_NCDESTROY) {
        skin().windows.erase(hwnd);
        remove_subclass(hwnd, skin_proc, id);
        return next_subclass(hwnd, message, wparam, lparam);
    }
    if (colour == CLR_INVALID)
        return next_subclass(hwnd, message, wparam, lparam);
    switch (kind) {
    case Skinned::EditBox:
    case Skinned::DropList:
        // The control draws its own border first, and the colour is then painted over it.
        if (message == WM_NCPAINT) {
            const LRESULT result = next_subclass(hwnd, message, wparam, lparam);
            draw_border(hwnd, colour, kind == Skinned::EditBox ? edit_inside(hwnd) : GetSysColor(COLOR_WINDOW));
            return result;
        }
        return next_subclass(hwnd, message, wparam, lparam);
    case Skinned::ComboBox: {
        // A combo box paints itself completely; its frame and button are then drawn on top. The
        // IsWindow check covers a message that destroyed the box.
        const LRESULT result = next_subclass(hwnd, message, wparam, lparam);
        if ((message == WM_PAINT || redraws_itself(message)) && IsWindow(hwnd) && IsWindowVisible(hwnd))
            draw_combo_box(hwnd, colour);
        return result;
    }
    default:
        break;
    }
    // Buttons, group boxes and spin buttons are painted only here; the control's own painting
    // never runs.
    if (message == WM_PAINT) {
        Painting dc(hwnd);
        draw(hwnd, dc, kind, colour);
        return 0;
    }
    // A group box keeps its erase because draw_group_box never fills its interior.
    if (message == WM_ERASEBKGND && kind != Skinned::GroupBox)
        return 1; // painting covers the whole control
    const LRESULT result = next_subclass(hwnd, message, wparam, lparam);
    if (redraws_itself(message) && IsWindow(hwnd) && IsWindowVisible(hwnd)) {
        // A spin button is only invalidated, so its redraw comes through WM_PAINT later.
        if (kind == Skinned::SpinButton) {
            InvalidateRect(hwnd, nullptr, FALSE);
        } else {
            WindowDc dc(hwnd);
            draw(hwnd, dc, kind, colour);
        }
    }
    return result;
}

void restyle(HWND hwnd, LONG style) {
    const Skinned kind = classify(hwnd, style);
    // Already-restyled windows are skipped, and a window enters the set only when the subclass was
    // added.
    if (kind == Skinned::None || skin().windows.count(hwnd))
        return;
    if (add_subclass(hwnd, skin_proc, skin_subclass, static_cast<DWORD_PTR>(kind)))
        skin().windows.insert(hwnd);
}

LRESULT CALLBACK on_window_created(int code, WPARAM wparam, LPARAM lparam) {
    if (code == HCBT_CREATEWND) {
        auto* created = reinterpret_cast<CBT_CREATEWNDW*>(lparam);
        // The hook sees the window before it is fully created, so the style is taken from its
        // creation parameters.
        restyle(reinterpret_cast<HWND>(wparam), created->lpcs->style);
    }
    return CallNextHookEx(nullptr, code, wparam, lparam);
}

BOOL CALLBACK restyle_child(HWND hwnd, LPARAM) {
    restyle(hwnd, GetWindowLongW(hwnd, GWL_STYLE));
    return TRUE;
}

BOOL CALLBACK restyle_top(HWND hwnd, LPARAM) {
    restyle(hwnd, GetWindowLongW(hwnd, GWL_STYLE));
    // EnumChildWindows visits all descendants, not just direct children.
    EnumChildWindows(hwnd, restyle_child, 0);
    return TRUE;
}

BOOL CALLBACK redraw_top(HWND hwnd, LPARAM) {
    // RDW_FRAME makes the non-client borders repaint too, so edit borders take the new colour or
    // lose the old one.
    RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
    return TRUE;
}

COLORREF colour_of_style(int style) {
    // Styles 1 to 3 pick a colour; any other number means no restyling.
    switch (style) {
    case 1:
        return RGB(123, 158, 189);
    case 2:
        return RGB(164, 185, 127);
    case 3:
        return RGB(198, 197, 215);
    }
    return CLR_INVALID;
}

void remove_restyling() {
    SkinState& state = skin();
    if (state.hook)
        UnhookWindowsHookEx(state.hook);
    state.hook = nullptr;
    state.colour = CLR_INVALID;
    // The set is taken out before the loop, so the shared one is empty while each subclass is
    // removed.
    const std::set<HWND> restyled = std::move(state.windows);
    state.windows.clear();
    for (HWND hwnd : restyled)
        remove_subclass(hwnd, skin_proc, skin_subclass);
}

} // namespace

void apply_control_skin(int style) {
    // Turning restyling off still needs one redraw, so controls regain their own look; with
    // nothing on before or after, nothing is redrawn.
    const bool was_restyled = skin().colour != CLR_INVALID;
    remove_restyling();
    const COLORREF colour = colour_of_style(style);
    if (colour != CLR_INVALID) {
        skin().colour = colour;
        // The hook and the enumeration cover only the calling thread's windows.
        skin().hook = SetWindowsHookExW(WH_CBT, on_window_created, nullptr, GetCurrentThreadId());
        EnumThreadWindows(GetCurrentThreadId(), restyle_top, 0);
    }
    if (was_restyled || colour != CLR_INVALID)
        EnumThreadWindows(GetCurrentThreadId(), redraw_top, 0);
}

COLORREF control_skin_colour() {
    // CLR_INVALID while restyling is off.
    return skin().colour;
}

} // namespace namer
