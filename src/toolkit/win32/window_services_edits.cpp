#include <windows.h>

#include <commctrl.h>

#include <string>

#include "platform/win32/wide.h"
#include "toolkit/win32/toolkit.h"
#include "toolkit/win32/window_services_win32.h"

// The contents of edit boxes: reading them, and appending long texts a few lines at a time from the message loop.
namespace namer {
namespace {

// An edit box lays out each line as it comes in (under Wine about a millisecond for a line of Chinese text). A
// long text goes in this many lines at first and the rest from the message loop, a few lines at a time and for a
// short moment per message, so that the window answers meanwhile.
constexpr std::size_t lines_at_once = 200;
constexpr std::size_t lines_per_piece = 32;
constexpr DWORD append_moment_ms = 30;

// The length of the start of `text` from `from` that holds at most `lines` line breaks.
std::size_t lines_prefix(const std::wstring& text, std::size_t from, std::size_t lines) {
    std::size_t at = from;
    for (std::size_t n = 0; n < lines; ++n) {
        at = text.find(L'\n', at);
        if (at == std::wstring::npos)
            return text.size() - from;
        ++at;
    }
    return at - from;
}

void insert_at_end(HWND box, const wchar_t* text) {
    const int end = GetWindowTextLengthW(box);
    SendMessageW(box, EM_SETSEL, end, end);
    SendMessageW(box, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text));
}

// Appends without moving what the user sees: the selection and the scroll position stay.
void insert_keeping_view(HWND box, const wchar_t* text) {
    DWORD start = 0, end = 0;
    SendMessageW(box, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    const auto first_line = SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0);
    SCROLLINFO horizontal{sizeof horizontal, SIF_POS, 0, 0, 0, 0, 0};
    GetScrollInfo(box, SB_HORZ, &horizontal);
    SendMessageW(box, WM_SETREDRAW, FALSE, 0);
    insert_at_end(box, text);
    SendMessageW(box, EM_SETSEL, start, end);
    SendMessageW(box, EM_LINESCROLL, 0, first_line - SendMessageW(box, EM_GETFIRSTVISIBLELINE, 0, 0));
    SendMessageW(box, WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, horizontal.nPos), 0);
    SendMessageW(box, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(box, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

} // namespace

Text Win32WindowServices::edit_text(WindowId id, const ControlName& edit) {
    HWND box = control_of_kind(id, edit, ControlKind::EditBox);
    if (!box)
        return Text();
    const auto window = find(id);
    finish_appending(*window, window->index_of(box)); // the text as the program wrote it
    return gbk_from_wide(window_text(box));
}

void Win32WindowServices::append_to_edit_box(WindowId id, const ControlName& edit, const Text& text) {
    HWND box = control_of_kind(id, edit, ControlKind::EditBox);
    if (!box)
        return;
    const auto window = find(id);
    const int index = window->index_of(box);
    LiveWindow::PendingText& pending = window->text_to_append[index];
    const bool waiting = pending.done < pending.text.size();
    pending.text += wide_from_gbk(text);
    if (waiting)
        return; // goes in behind the text still on its way
    const std::size_t now = lines_prefix(pending.text, pending.done, lines_at_once);
    const std::wstring first(pending.text, pending.done, now);
    pending.done += now;
    insert_at_end(box, first.c_str());
    SendMessageW(box, EM_SCROLLCARET, 0, 0);
    if (pending.done < pending.text.size())
        PostMessageW(window->hwnd, message_append_more, static_cast<WPARAM>(index), 0);
    else
        window->text_to_append.erase(index);
}

void Win32WindowServices::append_more(LiveWindow& window, int index) {
    auto it = window.text_to_append.find(index);
    if (it == window.text_to_append.end())
        return;
    LiveWindow::PendingText& pending = it->second;
    const DWORD started = GetTickCount();
    while (pending.done < pending.text.size() && GetTickCount() - started < append_moment_ms) {
        const std::size_t piece = lines_prefix(pending.text, pending.done, lines_per_piece);
        insert_keeping_view(window.controls[static_cast<std::size_t>(index)],
                            std::wstring(pending.text, pending.done, piece).c_str());
        pending.done += piece;
    }
    if (pending.done < pending.text.size())
        PostMessageW(window.hwnd, message_append_more, static_cast<WPARAM>(index), 0);
    else
        window.text_to_append.erase(it);
}

void Win32WindowServices::finish_appending(LiveWindow& window, int index) {
    auto it = window.text_to_append.find(index);
    if (it == window.text_to_append.end())
        return;
    insert_keeping_view(window.controls[static_cast<std::size_t>(index)], it->second.text.c_str() + it->second.done);
    window.text_to_append.erase(it);
}

void Win32WindowServices::scroll_to_start(WindowId id, const ControlName& edit) {
    HWND box = control_of_kind(id, edit, ControlKind::EditBox);
    if (!box)
        return;
    SendMessageW(box, EM_SETSEL, 0, 0);
    SendMessageW(box, EM_SCROLLCARET, 0, 0);
}

} // namespace namer
